/*
 * Pairs a 32-bit surface with a software renderer that draws into it; the surface is made first
 * and freed last because the renderer uses it.
 */
#include "engine/render/HeadlessTarget.h"

#include <SDL.h>

#include <string>

#include "engine/Errors.h"

namespace eng {

HeadlessTarget::HeadlessTarget(ScreenSize size) : size_(size) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw EngineError(std::string("cannot make the headless frame: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // The destructor does not run when a constructor throws, so the surface is freed here.
        SDL_FreeSurface(surface_);
        throw EngineError(std::string("cannot make the headless renderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

HeadlessTarget::~HeadlessTarget() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

} // namespace eng
