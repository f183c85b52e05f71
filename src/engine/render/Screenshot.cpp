/*
 * Copies the renderer's current output into a surface in main memory, then hands it over, writes
 * it as a PNG or picks single pixels from it. Both readers share one helper and differ only in the
 * pixel format they ask for. Pixel lookup reads four bytes a pixel, so it fits the ARGB surface
 * and not the three-byte one made for the PNG.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Errors.h"
#include "engine/io/Assets.h"
#include "engine/render/PngEncoder.h"

namespace eng {

namespace {

// `depth` is the bits per pixel of `format` and has to match it. The caller owns the result; on a
// failed read the surface is freed here before the throw.
SDL_Surface* Read(SDL_Renderer* renderer, Uint32 format, int depth) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0)
        throw EngineError(std::string("cannot read the frame: ") + SDL_GetError());
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, depth, format);
    if (!shot) throw EngineError(std::string("cannot read the frame: ") + SDL_GetError());
    if (SDL_RenderReadPixels(renderer, nullptr, format, shot->pixels, shot->pitch) != 0) {
        SDL_FreeSurface(shot);
        throw EngineError(std::string("cannot read the frame: ") + SDL_GetError());
    }
    return shot;
}

} // namespace

SDL_Surface* ReadPixels(SDL_Renderer* renderer) { return Read(renderer, SDL_PIXELFORMAT_ARGB8888, 32); }

void SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(Read(renderer, SDL_PIXELFORMAT_RGB24, 24), SDL_FreeSurface);
    // Encoded in memory and written in one checked step.
    std::string png;
    try {
        // The pitch goes along because SDL may pad rows: 5 RGB pixels take 15 bytes, but the row
        // takes 16.
        png = EncodePngRgb(static_cast<const std::uint8_t*>(shot->pixels), shot->w, shot->h, shot->pitch);
    } catch (const EngineError& e) {
        throw EngineError("cannot encode the screenshot \"" + file.string() + "\": " + e.what());
    }
    WriteWholeFile(file, png);
}

Color4 PixelAt(const SDL_Surface& surface, int x, int y) {
    if (x < 0 || y < 0 || x >= surface.w || y >= surface.h)
        throw EngineError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the frame");
    // The pitch is in bytes, so the row is found on a byte pointer before x counts whole pixels.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    Uint8 r, g, b, a;
    SDL_GetRGBA(reinterpret_cast<const std::uint32_t*>(row)[x], surface.format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

} // namespace eng
