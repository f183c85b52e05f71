#pragma once
// The desktop window and the player's settings: the window comes back where
// and how big it was, the sound follows the window's focus, and the place is
// written back when the game ends.
#include "framework/settings/UserSettings.h"

struct SDL_Window;
union SDL_Event;

namespace eng {
class Window;
}

namespace dk {

// The game's own picture "Icon/duskkitchen.svg" in the title and task bars; a
// missing or broken one only costs a warning.
void SetWindowIcon(eng::Window& window);

// Puts the window at the remembered place and size, unless that place lies
// on no display any more (a monitor was unplugged): then it stays centred.
void PlaceWindow(SDL_Window* window, const WindowPlacement& placement);

class WindowTracker {
public:
    // `placed`: PlaceWindow put the window at `start`. Before the window is shown, the
    // window manager puts its frame, not its inside, at the asked place, which would
    // move it down by the title bar on every run: the first move tells, and the
    // window is put back once.
    WindowTracker(const WindowPlacement& start, bool placed) : placement_(start), correcting_(placed && start.Known) {}
    // Follows moves and resizes of the windowed state, and focus for the sound.
    void OnEvent(const SDL_Event& event, SDL_Window* window);
    // The windowed place and size, and whether it is fullscreen now.
    WindowPlacement Current(SDL_Window* window) const;

private:
    WindowPlacement placement_;
    bool correcting_;
};

} // namespace dk
