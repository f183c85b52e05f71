#pragma once
// The headless back end: SDL's software renderer drawing into a surface in
// memory. Needs no video driver and no SDL_Init.
#include <memory>

#include "engine/render/ScreenSize.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class HeadlessTarget {
public:
    // Throws EngineError when SDL cannot make the surface or the renderer.
    explicit HeadlessTarget(ScreenSize size);
    ~HeadlessTarget();
    HeadlessTarget(const HeadlessTarget&) = delete;
    HeadlessTarget& operator=(const HeadlessTarget&) = delete;

    SDL_Renderer* Renderer() const noexcept { return renderer_; }
    SDL_Surface* Surface() const noexcept { return surface_; }
    ScreenSize Size() const noexcept { return size_; }

private:
    ScreenSize size_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace eng
