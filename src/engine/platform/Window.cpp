#include "engine/platform/Window.h"

#include <SDL.h>

#include <string>

#include "engine/Errors.h"
#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw EngineError(std::string("no display available (") + SDL_GetError() +
                          "); run with --headless to play without a window");
    // Without a display SDL falls back on its off-screen driver; a window there
    // would run unseen for ever, so only accept it when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw EngineError("no display available; run with --headless to play without a window");
    }
    std::unique_ptr<Window> w(new Window());
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas to itself and the capped pixel ratio; the
    // renderer's output follows the canvas.
    Uint32 flags = 0;
#else
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) throw EngineError(std::string("cannot open a window: ") + SDL_GetError());
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) {
        Log::Warning(std::string("no hardware renderer (") + SDL_GetError() + "), using the software renderer");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) throw EngineError(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
    return w;
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::OutputSize(int& width, int& height) const { SDL_GetRendererOutputSize(renderer_, &width, &height); }

void Window::ToggleFullscreen() {
    const bool isFull = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const auto key = event.key.keysym.sym;
    const bool alt = event.key.keysym.mod & KMOD_ALT;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        ToggleFullscreen();
        return true;
    }
    return false;
}

void Window::Present(int targetFps) {
    SDL_RenderPresent(renderer_);
#ifdef __EMSCRIPTEN__
    (void)targetFps; // the browser's animation frames pace the game
    return;
#endif
    // Vsync may be off (software renderer, some drivers): sleep to the target rate.
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 frame = freq / static_cast<Uint64>(targetFps > 0 ? targetFps : 60);
    Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent_ && now - lastPresent_ < frame) {
        const Uint64 waitMs = (frame - (now - lastPresent_)) * 1000 / freq;
        if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
        now = SDL_GetPerformanceCounter();
    }
    lastPresent_ = now;
}

} // namespace eng
