#pragma once
// Scene changes of the title and the settings window: the loading overlay
// covers the screen, then the scene loads as the only one. Should the load
// fail (a scene missing from the assets), the error is logged and the overlay
// lifts again, so the player is back where they were instead of in front of
// a sky for ever.
#include <string>

namespace eng {
class Component;
}

// `owner` carries the watch over the load; it is the component of the scene being left.
void LoadSceneBehindOverlay(eng::Component& owner, std::string scene);
