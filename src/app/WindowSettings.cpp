/*
 * Restores the window's icon, size and position, and follows its later changes so they can be
 * saved. PlaceWindow applies a stored placement; WindowTracker then updates its copy from SDL
 * events, and Current returns that copy with the present fullscreen state. The tracker records
 * only the normal windowed state, so leaving fullscreen or a maximised window leads back to a
 * usable size.
 */
#include "app/WindowSettings.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/platform/Window.h"
#include "framework/settings/SettingsStore.h"

namespace dk {
namespace {

// The desktop flag includes the bit of plain fullscreen, so this is true for both kinds.
bool IsFullscreen(SDL_Window* window) { return SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

// One display alone must show at least 64 by 36 of the window. At X 1900 on a display 1920 wide
// only 20 columns would show, which counts as off screen.
bool OnSomeDisplay(const WindowPlacement& p) {
    const SDL_Rect wanted{p.X, p.Y, p.Width, p.Height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds, overlap;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&wanted, &bounds, &overlap) && overlap.w >= 64 &&
            overlap.h >= 36)
            return true;
    }
    return false;
}

// A title bar or a frame's edge, not a move the player or the desktop made.
constexpr int kMaxFrameOffset = 80;

} // namespace

void SetWindowIcon(eng::Window& window) {
    const std::string name = "Icon/duskkitchen.svg";
    try {
        const auto file = eng::Engine::Current().Assets().Find(name);
        // Thrown inside the try so that a missing file ends in the same warning as an unreadable
        // one.
        if (!file) throw eng::EngineError(name + ": file not found");
        window.SetIcon(name, eng::ReadTextFile(*file));
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("window icon: ") + e.what());
    }
}

void PlaceWindow(SDL_Window* window, const WindowPlacement& placement) {
    if (!placement.Known) return;
    // The size comes first because SDL centres a window by its current size.
    SDL_SetWindowSize(window, placement.Width, placement.Height);
    if (OnSomeDisplay(placement)) SDL_SetWindowPosition(window, placement.X, placement.Y);
    else SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void WindowTracker::OnEvent(const SDL_Event& event, SDL_Window* window) {
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: SettingsStore::Instance().SetFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SettingsStore::Instance().SetFocused(false); break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Fullscreen covers the display; the place to come back to is the windowed one.
        if (IsFullscreen(window) || (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) break;
        if (correcting_ && event.window.event == SDL_WINDOWEVENT_MOVED) {
            // Cleared before the window is put back, so the move event this causes is recorded as
            // usual and cannot start another correction.
            correcting_ = false;
            int x = 0, y = 0;
            SDL_GetWindowPosition(window, &x, &y);
            // Asked for Y 100 and told 130, dy is 30 and the window is put back. A dy of 300 is
            // beyond the limit and is kept as a real move.
            const int dx = x - placement_.X, dy = y - placement_.Y;
            // Once shown, SDL knows the frame and places the inside where asked.
            if ((dx || dy) && std::abs(dx) <= kMaxFrameOffset && std::abs(dy) <= kMaxFrameOffset) {
                SDL_SetWindowPosition(window, placement_.X, placement_.Y);
                break;
            }
        }
        SDL_GetWindowPosition(window, &placement_.X, &placement_.Y);
        SDL_GetWindowSize(window, &placement_.Width, &placement_.Height);
        placement_.Known = true;
        break;
    default: break;
    }
}

WindowPlacement WindowTracker::Current(SDL_Window* window) const {
    WindowPlacement out = placement_;
    // Without a recorded placement the window itself is asked, but not in fullscreen, where its
    // size would be that of the display.
    if (!out.Known && !IsFullscreen(window)) {
        SDL_GetWindowPosition(window, &out.X, &out.Y);
        SDL_GetWindowSize(window, &out.Width, &out.Height);
    }
    out.Known = true;
    out.Fullscreen = IsFullscreen(window);
    return out;
}

} // namespace dk
