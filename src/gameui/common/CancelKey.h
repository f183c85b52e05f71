#pragma once
// The cancel key (Escape, a phone's back key) in every scene: it answers an
// open message box with its 取消 (one without 取消 keeps waiting), closes an
// open settings window, else offers it to the scene's own windows through the
// bus payload ZEStruct::KeyCancel (the battle window drops a selection there
// first), else opens the settings window. Ignored while the input is blocked.
// A right click only drops: it goes to the scene's windows and opens nothing.
namespace eng {
class EventSystem;
}

void HandleCancelKey();
void HandleDropButton();
// Routes the event system's cancel key and drop button to the handlers above.
void ListenToCancelKey(eng::EventSystem& events);
