#pragma once
// Maps SDL's mouse, touch and key events onto the event system's pointers
// and navigation: the mouse is pointer -1 (left button; wheel), each finger
// its finger id, arrow keys, Enter and Space navigate, and Escape (or a
// phone's back key) is the cancel key. SDL's mouse events
// made up from touches are dropped, so a tap counts once. Window coordinates
// are turned into output pixels (they differ on HiDPI screens).
union SDL_Event;

namespace eng {

class EventSystem;

// True when the event was pointer or navigation input.
bool FeedSdlEvent(const SDL_Event& event, EventSystem& events);

} // namespace eng
