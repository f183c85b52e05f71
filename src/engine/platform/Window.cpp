#include "engine/platform/Window.h"

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/Errors.h"
#include "engine/core/Log.h"
#include "engine/platform/SoftwareGl.h"
#include "engine/render/SvgImage.h"

namespace eng {

namespace {

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    // Left to itself SDL would put the window's pixels on screen through GL
    // again; the window system's shared memory is the direct way.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Hardware where there is some; where GL itself would run on the CPU, SDL's
// 2D renderer: GL there shades and composes the whole screen every frame,
// while SDL's blits only what is drawn, at a tenth of the time and without
// the driver's memory. A renderer asked for by name is left to SDL.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
#ifndef __EMSCRIPTEN__
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!named && !HasGpuDevice()) {
        Log::Info("no GPU device, using the software renderer");
        return CreateSoftwareRenderer(window);
    }
#endif
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Warning(std::string("no hardware renderer (") + SDL_GetError() + "), using the software renderer");
        return CreateSoftwareRenderer(window);
    }
#ifndef __EMSCRIPTEN__
    if (named) return renderer;
    if (const std::string gl = CurrentGlRenderer(); IsSoftwareGlRenderer(gl)) {
        Log::Info("GL draws on the CPU (" + gl + "), using the software renderer");
        SDL_DestroyRenderer(renderer);
        return CreateSoftwareRenderer(window);
    }
#endif
    return renderer;
}

} // namespace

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
    w->renderer_ = CreateRenderer(w->window_);
    if (!w->renderer_) throw EngineError(std::string("cannot create a renderer: ") + SDL_GetError());
    // SDL's software renderer reports vsync but presents at once.
    SDL_RendererInfo info;
    w->vsync_ = SDL_GetRendererInfo(w->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
                !(info.flags & SDL_RENDERER_SOFTWARE);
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

bool Window::IsFullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

void Window::SetFullscreen(bool on) {
    if (on != IsFullscreen()) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetMinimumSize(int width, int height) { SDL_SetWindowMinimumSize(window_, width, height); }

void Window::SetIcon(const std::string& file, const std::string& svgText) {
    // 64 pixels: sharp in a title bar and a task bar; the desktop scales it from there.
    constexpr int kSide = 64;
    const SvgImage picture(file, svgText);
    SDL_Surface* icon = picture.Rasterize(kSide, kSide);
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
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
    // The page sizes the canvas; SDL's drawable size is the window's, so the window follows.
    int canvasW = 0, canvasH = 0, windowW = 0, windowH = 0;
    emscripten_get_canvas_element_size("#canvas", &canvasW, &canvasH);
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (canvasW > 0 && canvasH > 0 && (canvasW != windowW || canvasH != windowH)) SDL_SetWindowSize(window_, canvasW, canvasH);
    return;
#endif
    // Wait for the frame's slot. A sleep may run a few milliseconds long on a
    // busy machine, so it stops short and the last half millisecond is
    // waited out by yielding.
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 frame = freq / static_cast<Uint64>(targetFps > 0 ? targetFps : 60);
    const Uint64 margin = freq / 2000;
    Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 slot = nextSlot_;
    if (slot && now < slot) {
        if (slot - now > margin)
            std::this_thread::sleep_for(std::chrono::nanoseconds((slot - now - margin) * 1'000'000'000 / freq));
        while ((now = SDL_GetPerformanceCounter()) < slot) std::this_thread::yield();
    }
    if (vsync_) {
        // The display paces the frames; a schedule of our own would drift
        // against it, so the slot only keeps the rate from passing the target.
        nextSlot_ = now + frame - margin;
        return;
    }
    // One schedule: a frame that ran a little late is made up by the next
    // rather than pushing every later one back; more than a frame behind (a
    // long frame, a paused window), a new schedule starts.
    nextSlot_ = slot && now < slot + frame ? slot + frame : now + frame;
}

} // namespace eng
