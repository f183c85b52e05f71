#include "engine/text/TextOutline.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace eng {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface Make(int w, int h) { return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface}; }

std::uint32_t& At(SDL_Surface& s, int x, int y) noexcept { return static_cast<std::uint32_t*>(s.pixels)[y * (s.pitch / 4) + x]; }

} // namespace

// The copies and the text are blended one after another, with SDL's own
// arithmetic, over black and over white. A pixel that blends to `lo` over
// black and `hi` over white is, to within the blending's rounding, one of
// alpha 1 - (hi - lo) / 255 and colour lo / alpha: drawn once over any
// background, it shows what the layers drawn one by one showed there,
// rounding included (SDL's blend rounds down at every layer, which a
// picture composed exactly would not).
SDL_Surface* ComposeOutlined(const SDL_Surface& text, Color4 outline, const std::vector<PixelOffset>& offsets,
                             PixelOffset& origin) {
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const PixelOffset& o : offsets) {
        left = std::max(left, -o.x);
        right = std::max(right, o.x);
        top = std::max(top, -o.y);
        bottom = std::max(bottom, o.y);
    }
    const int w = text.w + left + right, h = text.h + top + bottom;
    Surface out = Make(w, h), black = Make(w, h), white = Make(w, h), copy = Make(text.w, text.h);
    // A conversion copies the pixels as they are; a blit would blend them.
    Surface source{SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&text), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface};
    if (!out || !black || !white || !copy || !source) return nullptr;
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const std::uint32_t rgb = byte(outline.r) << 16 | byte(outline.g) << 8 | byte(outline.b);
    const float outlineAlpha = std::clamp(outline.a, 0.0f, 1.0f);
    for (int y = 0; y < text.h; ++y)
        for (int x = 0; x < text.w; ++x) {
            const std::uint32_t coverage = At(*source, x, y) >> 24;
            const auto a = static_cast<std::uint32_t>(std::lround(static_cast<float>(coverage) * outlineAlpha));
            At(*copy, x, y) = a << 24 | rgb;
        }
    SDL_FillRect(black.get(), nullptr, 0xFF000000u);
    SDL_FillRect(white.get(), nullptr, 0xFFFFFFFFu);
    SDL_SetSurfaceBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
    for (SDL_Surface* under : {black.get(), white.get()}) {
        for (const PixelOffset& o : offsets) {
            SDL_Rect at{left + o.x, top + o.y, text.w, text.h};
            SDL_BlitSurface(copy.get(), nullptr, under, &at);
        }
        SDL_Rect at{left, top, text.w, text.h};
        SDL_BlitSurface(source.get(), nullptr, under, &at);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t lo = At(*black, x, y), hi = At(*white, x, y);
            std::array<float, 3> low{}, span{};
            float alpha = 0;
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                low[c] = static_cast<float>((lo >> shift) & 0xFF);
                span[c] = static_cast<float>((hi >> shift) & 0xFF) - low[c];
                alpha += 1.0f - span[c] / 255.0f;
            }
            alpha = std::clamp(alpha / 3.0f, 0.0f, 1.0f);
            const std::uint32_t a = byte(alpha);
            if (a == 0) {
                At(*out, x, y) = 0;
                continue;
            }
            std::uint32_t pixel = a << 24;
            for (int c = 0; c < 3; ++c) pixel |= byte(low[c] / 255.0f / alpha) << (16 - 8 * c);
            At(*out, x, y) = pixel;
        }
    origin = {left, top};
    return out.release();
}

} // namespace eng
