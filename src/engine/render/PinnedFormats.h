#pragma once
// SDL shares one refcounted record per pixel format among all surfaces. While
// one of these is held, the formats that rasterised pictures and the cache's
// textures use are never made or freed by a worker thread's surfaces.
#include <SDL.h>

namespace eng {

class PinnedFormats {
public:
    PinnedFormats() : picture_(SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32)), texture_(SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888)) {}
    ~PinnedFormats() {
        SDL_FreeFormat(picture_);
        SDL_FreeFormat(texture_);
    }
    PinnedFormats(const PinnedFormats&) = delete;
    PinnedFormats& operator=(const PinnedFormats&) = delete;

private:
    SDL_PixelFormat* picture_;
    SDL_PixelFormat* texture_;
};

} // namespace eng
