/*
 * Translates one SDL event at a time into entries queued on the EventSystem. FeedSdlEvent picks
 * the case by event type, and small helpers turn positions into output pixels, finger ids into
 * pointer ids and key codes into game keys. Mouse and finger input become pointer entries, while a
 * key press can give a game key, a navigation step or both. Nothing is kept here between events.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include "engine/ui/EventSystem.h"

namespace eng {
namespace {

// Window points to output pixels, from the window the event came from.
Vec2 ToPixels(Uint32 windowId, int x, int y) {
    // The lookup gives null for a window that no longer exists; the sizes then stay 0 and both
    // scales fall back to 1, leaving the coordinates as they came.
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    if (renderer) SDL_GetRendererOutputSize(renderer, &pw, &ph);
    // A window 800 points wide with an output of 1600 pixels gives kx = 2, so x = 100 becomes 200.
    // The axes are scaled separately, and the test for ww also prevents a division by zero.
    const float kx = ww > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    const float ky = wh > 0 && ph > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * kx, static_cast<float>(y) * ky};
}

// Touch positions come as fractions of the window.
Vec2 TouchToPixels(const SDL_TouchFingerEvent& e) {
    // A touch event may name no window, so the one under the mouse stands in. The fractions need
    // just the output size: e.x = 0.5 on 1600 pixels gives 800. Without a renderer the size is 0
    // and the position becomes the origin.
    SDL_Window* window = SDL_GetWindowFromID(e.windowID);
    if (!window) window = SDL_GetMouseFocus();
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    int pw = 0, ph = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &pw, &ph);
    return {e.x * static_cast<float>(pw), e.y * static_cast<float>(ph)};
}

// Finger ids are 64-bit and may be any value; pointer ids of fingers stay non-negative.
int FingerPointer(SDL_FingerID id) { return static_cast<int>(static_cast<Uint64>(id) & 0x7FFFFFFF); }

// Enter, Space, Escape, the digits 1-9 (main row or keypad) and N go to the game as keys.
bool QueueGameKey(SDL_Keycode key, EventSystem& events) {
    // The digit branches add an offset to Digit1, so KeyInput must keep its nine digits
    // consecutive and in order: SDLK_3 - SDLK_1 is 2, which gives the third digit. The keypad has
    // its own range of key codes and needs its own subtraction.
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) events.QueueKey(KeyInput::Enter);
    else if (key == SDLK_SPACE) events.QueueKey(KeyInput::Space);
    else if (key == SDLK_ESCAPE) events.QueueKey(KeyInput::Escape);
    else if (key >= SDLK_1 && key <= SDLK_9) events.QueueKey(static_cast<KeyInput>(static_cast<int>(KeyInput::Digit1) + (key - SDLK_1)));
    else if (key >= SDLK_KP_1 && key <= SDLK_KP_9) events.QueueKey(static_cast<KeyInput>(static_cast<int>(KeyInput::Digit1) + (key - SDLK_KP_1)));
    else if (key == SDLK_n) events.QueueKey(KeyInput::N);
    else return false;
    return true;
}

} // namespace

// Returns true exactly when something was queued, so a caller can tell used events from ignored
// ones.
bool FeedSdlEvent(const SDL_Event& e, EventSystem& events) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        events.QueuePointer({PointerInput::Type::Move, kMousePointerId, false, ToPixels(e.motion.windowID, e.motion.x, e.motion.y), {}});
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        // The right button drops a selection; it is no pointer of its own.
        if (e.button.button == SDL_BUTTON_RIGHT) {
            // The press alone acts; the release queues nothing and so reports false.
            if (e.type == SDL_MOUSEBUTTONDOWN) events.QueueNavigation(NavigationInput::Drop);
            return e.type == SDL_MOUSEBUTTONDOWN;
        }
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        events.QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Type::Down : PointerInput::Type::Up, kMousePointerId,
                             false, ToPixels(e.button.windowID, e.button.x, e.button.y), {}});
        return true;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        int x = 0, y = 0;
        // The position is taken from SDL's mouse state, in window points, and so goes through
        // ToPixels like that of a motion event.
        SDL_GetMouseState(&x, &y);
        // With "natural" scrolling SDL reports reversed amounts; the sign undoes that, so a
        // flipped preciseY of -1 is queued as 1.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        events.QueuePointer({PointerInput::Type::Wheel, kMousePointerId, false, ToPixels(e.wheel.windowID, x, y),
                             {e.wheel.preciseX * flip, e.wheel.preciseY * flip}});
        return true;
    }
    case SDL_WINDOWEVENT:
        // Of the window events just the mouse leaving matters here; it has no position, so an
        // empty one is queued.
        if (e.window.event != SDL_WINDOWEVENT_LEAVE) return false;
        events.QueuePointer({PointerInput::Type::Leave, kMousePointerId, false, {}, {}});
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const PointerInput::Type type = e.type == SDL_FINGERDOWN ? PointerInput::Type::Down
                                        : e.type == SDL_FINGERUP ? PointerInput::Type::Up
                                                                 : PointerInput::Type::Move;
        events.QueuePointer({type, FingerPointer(e.tfinger.fingerId), true, TouchToPixels(e.tfinger), {}});
        return true;
    }
    case SDL_KEYDOWN: {
        const SDL_Keycode key = e.key.keysym.sym;
        // This has to come before anything is queued, or Alt+Enter would also submit.
        if (e.key.keysym.mod & KMOD_ALT) return false; // Alt+Enter is the window's
        // A key can count twice: Enter queues KeyInput::Enter here and then Submit below. A held
        // key repeats for the arrows and Tab, but not for game keys, Cancel or Submit. A digit
        // matches no navigation branch and ends at the return of gameKey.
        const bool gameKey = !e.key.repeat && QueueGameKey(key, events);
        if (key == SDLK_UP) events.QueueNavigation(NavigationInput::Up);
        else if (key == SDLK_DOWN) events.QueueNavigation(NavigationInput::Down);
        else if (key == SDLK_LEFT) events.QueueNavigation(NavigationInput::Left);
        else if (key == SDLK_RIGHT) events.QueueNavigation(NavigationInput::Right);
        else if (key == SDLK_TAB)
            events.QueueNavigation(e.key.keysym.mod & KMOD_SHIFT ? NavigationInput::Previous : NavigationInput::Next);
        else if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !e.key.repeat)
            events.QueueNavigation(NavigationInput::Cancel);
        else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) && !e.key.repeat)
            events.QueueNavigation(NavigationInput::Submit);
        else return gameKey;
        return true;
    }
    default: return false;
    }
}

} // namespace eng
