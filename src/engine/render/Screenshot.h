#pragma once
// PNG screenshots of what an SDL renderer has drawn (before it is presented).
#include <filesystem>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

// Reads the renderer's output back as ARGB8888. The caller owns the surface
// (SDL_FreeSurface). Throws EngineError when the pixels cannot be read.
SDL_Surface* ReadPixels(SDL_Renderer* renderer);

// Writes the renderer's current output as an RGB PNG (a frame is opaque; the
// smaller pixels also encode faster). Throws EngineError naming the file.
void SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file);

// The colour of one pixel of an ARGB8888 surface (tests probe screenshots with it).
Color4 PixelAt(const SDL_Surface& surface, int x, int y);

} // namespace eng
