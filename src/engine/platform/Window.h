#pragma once
// The desktop window: SDL2 with a hardware renderer where there is one,
// SDL's software renderer otherwise (also where GL itself runs on the CPU),
// vsync, resizable; F11 and Alt+Enter toggle fullscreen.
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class Window {
public:
    // Throws EngineError when no display can be opened (the message says so).
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, bool fullscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const noexcept { return window_; }
    SDL_Renderer* Renderer() const noexcept { return renderer_; }
    // Size of the drawing surface in pixels (differs from the window size on HiDPI).
    void OutputSize(int& width, int& height) const;
    bool IsFullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // The window cannot be made smaller than this.
    void SetMinimumSize(int width, int height);
    // The title bar's and task bar's picture, drawn from an SVG at the sizes desktops use.
    // Throws AssetError naming the file when the picture cannot be drawn.
    void SetIcon(const std::string& file, const std::string& svgText);
    // Window-level keys (fullscreen toggles); true when the event was used.
    bool HandleEvent(const SDL_Event& event);
    // Waits for the next frame slot: vsync does it, else a sleep to the target rate.
    void Present(int targetFps);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false; // the present waits for the display
    unsigned long long nextSlot_ = 0; // performance counter of the next frame's slot, 0 before the first
};

} // namespace eng
