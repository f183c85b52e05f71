#pragma once
// SVG text rasterised by nanosvg exactly as SDL_image reads it (96 dpi,
// scaled to fit, RGBA32), but in horizontal bands on several threads. Every
// band walks each edge from the picture's top, as one pass does, because an
// edge's position steps down in fixed point from where it starts; a band only
// fills its own rows. So the pixels are those of one pass, bit for bit.
#include <string>

struct SDL_Surface;

namespace eng {

// The bands a picture of this many pixels is split into (at most 8, one per
// core but the main thread's); 1 below an eighth of a megapixel, where a
// thread costs more than it saves.
int SvgBands(int width, int height);

// SDL_image's layout (SDL_PIXELFORMAT_RGBA32), or the textures' (ARGB8888),
// which spares the caller a converted copy.
enum class SvgPixels { Rgba, Argb };

// nullptr, with SDL's error set, when nanosvg reads no picture with a size
// from `text` or memory runs out. `bands` 0 chooses by size (SvgBands).
SDL_Surface* RasterizeSvg(std::string text, int width, int height, SvgPixels pixels = SvgPixels::Rgba, int bands = 0);

} // namespace eng
