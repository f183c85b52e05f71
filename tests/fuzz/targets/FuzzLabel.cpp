// Label text laid out and drawn: the first six bytes pick the pixel size, the
// wrap width, the line spacing, colour markup and alignment; the rest is the text.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Label.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Engine& engine = dkfuzz::FuzzEngine();
    static const bool fonts = (engine.Fonts().Load(std::nullopt), true);
    (void)fonts;
    if (size < 6) return 0;
    const int pixels = 1 + ((data[0] << 8 | data[1]) % 4095);       // what a label asks for at most
    const int wrap = (data[2] << 8 | data[3]) * 4;                  // 0: no wrapping
    const float spacing = 0.1f + static_cast<float>(data[4]) * 0.4f; // 0.1 .. 102
    const bool markup = data[5] & 1;
    const auto align = static_cast<eng::HorizontalAlign>((data[5] >> 1) % 3);
    std::string text = dkfuzz::AsText(data + 6, size - 6);
    if (text.size() > eng::Label::kMaxTextBytes) text.resize(eng::Label::kMaxTextBytes);

    static eng::TextLayouter layouter;
    eng::RichText parsed;
    eng::TextBlock block;
    dkfuzz::ExpectCleanRejection("label", [&] {
        eng::ParseRichText(text, markup, parsed);
        TTF_Font* font = engine.Fonts().At(pixels);
        layouter.LayOut(font, engine.Fonts().Language().lineBreakLanguage, parsed, static_cast<float>(wrap), spacing, block);
        // Painting is linear in the bitmap and finds nothing new past a few
        // million pixels; under the sanitizers a bitmap near the bound takes
        // minutes. Oversized blocks still reach the bound's refusal.
        constexpr std::int64_t kMaxPaintedPixels = std::int64_t{1} << 22;
        const bool overBound = block.width > eng::kMaxTextBitmapSide || block.height > eng::kMaxTextBitmapSide;
        if (overBound || std::int64_t{block.width} * block.height <= kMaxPaintedPixels)
            SDL_FreeSurface(layouter.Rasterize(font, parsed, block, align, {1, 1, 1, 1}));
    });
    return 0;
}
