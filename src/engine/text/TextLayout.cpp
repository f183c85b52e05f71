/*
 * Measures text into lines and a block size, then draws that block into a bitmap. LayOut comes
 * first, and Rasterize needs the same font and text with the block it filled, because the line
 * ranges and widths are reused. Lines are rendered in white to obtain glyph coverage, and each
 * colour run is then painted over its columns, leaving coverage as alpha. Both steps measure
 * through the same Width, so wrapping, alignment and colour edges agree.
 */
#include "engine/text/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "engine/Errors.h"
#include "engine/core/Log.h"
#include "engine/text/FontDiscovery.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

// Out-of-range values are clamped before rounding to nearest: 0.5 becomes 128, and 1.2 becomes
// 255.
std::uint32_t ToByte(float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Paints columns [x0, x1) of one line's pixels with `c`, keeping the glyph coverage as alpha.
void PaintColumns(SDL_Surface& target, int top, int rows, int x0, int x1, Color4 c) {
    // Clipping to the surface keeps the raw pixel writes below in bounds, since measured widths
    // can reach past the bitmap.
    x0 = std::max(x0, 0);
    x1 = std::min(x1, target.w);
    const std::uint32_t rgb = ToByte(c.r) << 16 | ToByte(c.g) << 8 | ToByte(c.b);
    const std::uint32_t alpha = ToByte(c.a);
    for (int y = std::max(top, 0); y < std::min(top + rows, target.h); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) + y * target.pitch);
        for (int x = x0; x < x1; ++x) {
            // The top byte of an ARGB8888 pixel is its alpha. Adding 127 rounds the division:
            // coverage 200 at full alpha stays 200, and coverage 128 at alpha 128 gives 64.
            const std::uint32_t coverage = row[x] >> 24;
            row[x] = ((coverage * alpha + 127) / 255) << 24 | rgb;
        }
    }
}

// A character the font lacks draws as the font's missing-glyph box: say which, once each.
void ReportMissingGlyphs(TTF_Font* font, const std::string& text) {
    // Shared by all fonts and calls, so a character is reported once per process even when several
    // fonts lack it.
    static std::mutex mutex;
    static std::unordered_set<char32_t> reported;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = NextCodePoint(text, at);
        if (c < 0x20 || TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) continue;
        const std::lock_guard lock(mutex);
        if (reported.insert(c).second)
            Log::Warning("text: the font has no glyph for " + DescribeProbe(c) + ", first wanted in \"" + text + "\"");
    }
}

} // namespace

// The range is copied into scratch_ because SDL_ttf wants a terminated string. A failed
// measurement counts as width 0 rather than an error.
int TextLayouter::Width(TTF_Font* font, const std::string& text, std::size_t begin, std::size_t end) {
    if (end <= begin) return 0;
    scratch_.assign(text, begin, end - begin);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
    return w;
}

void TextLayouter::LayOut(TTF_Font* font, const std::string& language, const RichText& text, float wrapWidth,
                          float lineSpacing, TextBlock& out) {
    FindBreakOpportunities(text.plain, language, opportunities_);
    BreakLines(text.plain, language, opportunities_, wrapWidth,
               [&](std::size_t b, std::size_t e) { return static_cast<float>(Width(font, text.plain, b, e)); }, out.lines);
    out.lineWidths.clear();
    out.width = 0;
    for (const TextLine& line : out.lines) {
        out.lineWidths.push_back(Width(font, text.plain, line.begin, line.end));
        out.width = std::max(out.width, out.lineWidths.back());
    }
    // At least one pixel, so a zero or negative spacing cannot stack lines on the same row or run
    // upwards.
    out.lineStep = std::max(1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing)));
    const int n = static_cast<int>(out.lines.size());
    // The last line needs its full font height, not a step: 3 lines with step 20 and font height
    // 24 give 2 * 20 + 24 = 64.
    out.height = n == 0 ? 0 : (n - 1) * out.lineStep + TTF_FontHeight(font);
}

SDL_Surface* TextLayouter::Rasterize(TTF_Font* font, const RichText& text, const TextBlock& block, HorizontalAlign align,
                                     Color4 baseColor) {
    // Text without visible width has no bitmap, and the caller gets null; otherwise the caller
    // owns the returned surface.
    if (block.width <= 0 || block.height <= 0) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) throw EngineError(std::string("cannot make a text bitmap: ") + SDL_GetError());
    std::memset(target->pixels, 0, static_cast<std::size_t>(target->pitch) * static_cast<std::size_t>(target->h));
    ReportMissingGlyphs(font, text.plain);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        // Blank lines draw nothing but still take up a step, because top is computed from the
        // index.
        if (line.end <= line.begin) continue;
        // Must be rendered before the colour loop, where Width overwrites scratch_.
        scratch_.assign(text.plain, line.begin, line.end - line.begin);
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, scratch_.c_str(), white);
        if (!glyphs) {
            SDL_FreeSurface(target);
            throw EngineError(std::string("cannot draw text: ") + TTF_GetError());
        }
        const int lineWidth = block.lineWidths[i];
        // In a block 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre and right.
        const int left = align == HorizontalAlign::Left     ? 0
                         : align == HorizontalAlign::Center ? (block.width - lineWidth) / 2
                                                             : block.width - lineWidth;
        const int top = static_cast<int>(i) * block.lineStep;
        // Straight copy: the coverage lands unblended in the empty bitmap.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_Rect dst{left, top, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, target, &dst);
        SDL_FreeSurface(glyphs);
        // Each run of the line gets its colour; run edges sit at their measured prefix widths.
        const int rows = TTF_FontHeight(font);
        for (const RichRun& run : text.runs) {
            const std::size_t b = std::max(run.begin, line.begin), e = std::min(run.end, line.end);
            if (b >= e) continue;
            // A run that reaches the line's start or end is stretched to the bitmap's edge, so
            // glyph parts overhanging the measured width are coloured too.
            const int x0 = b == line.begin ? 0 : left + Width(font, text.plain, line.begin, b);
            const int x1 = e == line.end ? block.width : left + Width(font, text.plain, line.begin, e);
            Color4 c = run.hasColor ? run.color : baseColor;
            // The base colour's own alpha is dropped here, leaving coverage unchanged; only a
            // markup colour's alpha goes into the bitmap.
            if (!run.hasColor) c.a = 1;
            PaintColumns(*target, top, rows, x0, x1, c);
        }
    }
    return target;
}

} // namespace eng
