#pragma once
// The desktop window and the player's settings: the window comes back where
// and how big it was, the sound follows the window's focus, and the place is
// written back when the game ends.
#include "framework/settings/UserSettings.h"

struct SDL_Window;
union SDL_Event;

namespace dk {

// Puts the window at the remembered place and size, unless that place lies
// on no display any more (a monitor was unplugged): then it stays centred.
void PlaceWindow(SDL_Window* window, const WindowPlacement& placement);

class WindowTracker {
public:
    explicit WindowTracker(const WindowPlacement& start) : placement_(start) {}
    // Follows moves and resizes of the windowed state, and focus for the sound.
    void OnEvent(const SDL_Event& event, SDL_Window* window);
    // The windowed place and size, and whether it is fullscreen now.
    WindowPlacement Current(SDL_Window* window) const;

private:
    WindowPlacement placement_;
};

} // namespace dk
