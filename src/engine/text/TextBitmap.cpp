/*
 * Owns one rendered text surface and gives the renderer separate copies of it. While empty it
 * reports and supplies a single pixel, so callers get a usable size and surface. The revision
 * grows on every replacement, even with null.
 */
#include "engine/text/TextBitmap.h"

#include <SDL.h>

#include "engine/Errors.h"

namespace eng {

TextBitmap::~TextBitmap() { Replace(nullptr); }

void TextBitmap::Replace(SDL_Surface* surface) noexcept {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    ++revision_;
}

Vec2 TextBitmap::NaturalSize() const {
    if (!surface_) return {1, 1};
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

SDL_Surface* TextBitmap::Rasterize(int, int) const {
    // Bitmaps are uploaded at their own size whatever was asked.
    SDL_Surface* copy = surface_ ? SDL_DuplicateSurface(surface_) : SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) throw EngineError(Describe() + ": no copy for the renderer: " + SDL_GetError());
    return copy;
}

} // namespace eng
