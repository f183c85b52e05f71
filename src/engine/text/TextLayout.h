#pragma once
// Lays rich text out in lines at one pixel size and rasterises it: SDL_ttf
// draws each line, the colour runs are painted over its coverage, and line
// breaks come from LineBreaker (SDL_ttf has neither colour markup nor the
// language's breaking rules).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/RichText.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace eng {

// Past these a text bitmap is refused: no texture that big uploads, and its
// size in bytes would not fit the int arithmetic of the surfaces.
inline constexpr int kMaxTextBitmapSide = 16384;
inline constexpr std::int64_t kMaxTextBitmapBytes = std::int64_t{256} << 20;

enum class HorizontalAlign { Left, Center, Right };

struct TextBlock {
    std::vector<TextLine> lines;
    std::vector<int> lineWidths; // pixels, per line
    int width = 0;               // pixels: the widest line
    int height = 0;              // pixels: line steps plus one font height
    int lineStep = 0;            // pixels from one line's top to the next
};

class TextLayouter {
public:
    // `wrapWidth` in pixels; <= 0 breaks only at line feeds.
    // `language` picks the line-breaking rules (TextLanguage::lineBreakLanguage).
    void LayOut(TTF_Font* font, const std::string& language, const RichText& text, float wrapWidth, float lineSpacing,
                TextBlock& out);
    // A new ARGB8888 surface of block.width × block.height (null for an empty
    // block); runs without a colour take `baseColor`. Throws EngineError when
    // SDL_ttf fails or the bitmap would pass the bounds above.
    SDL_Surface* Rasterize(TTF_Font* font, const RichText& text, const TextBlock& block, HorizontalAlign align,
                           Color4 baseColor);

private:
    int Width(TTF_Font* font, const std::string& text, std::size_t begin, std::size_t end);

    std::string scratch_;
    std::vector<char> opportunities_;
};

} // namespace eng
