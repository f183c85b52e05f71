#include "engine/render/SoftwareTurn.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Portable.h"

namespace eng {
namespace {

constexpr std::uint32_t kPairMask = 0x00FF00FFu;
constexpr int kFraction = 16; // fixed-point source coordinates: 16.16
constexpr int kMaxThreads = 4;
constexpr int kPixelsPerThread = 128 * 1024; // below this a thread costs more than it saves

// Two channels at once (each in its own 16 bits): a + (b - a) * w / 256.
std::uint32_t LerpPairs(std::uint32_t a, std::uint32_t b, std::uint32_t w) noexcept {
    return ((a * (256 - w) + b * w) >> 8) & kPairMask;
}

std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) noexcept {
    return LerpPairs(a & kPairMask, b & kPairMask, w) | (LerpPairs((a >> 8) & kPairMask, (b >> 8) & kPairMask, w) << 8);
}

// The pixel a 16.16 coordinate falls in; far outside stays far outside.
int Whole(std::int64_t fixed) noexcept { return static_cast<int>(std::clamp<std::int64_t>(fixed >> kFraction, -2, 1 << 28)); }

// The source's pixels as ARGB; outside the rectangle they are transparent.
struct SourcePixels {
    const std::uint8_t* pixels;
    int pitch;
    RectI rect;
    std::uint32_t alphaFill; // 0xFF000000 where the format has no alpha

    std::uint32_t At(int x, int y) const noexcept {
        if (x < rect.x || y < rect.y || x >= rect.x + rect.w || y >= rect.y + rect.h) return 0;
        return reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch)[x] | alphaFill;
    }
    // At a 16.16 position, the pixel centres at whole numbers.
    std::uint32_t Sample(std::int64_t u, std::int64_t v) const noexcept {
        const int x = Whole(u), y = Whole(v);
        const auto wx = static_cast<std::uint32_t>((u >> (kFraction - 8)) & 0xFF);
        const auto wy = static_cast<std::uint32_t>((v >> (kFraction - 8)) & 0xFF);
        if (x >= rect.x && y >= rect.y && x + 1 < rect.x + rect.w && y + 1 < rect.y + rect.h) {
            const auto* top = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch) + x;
            const auto* below = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(top) + pitch);
            return Lerp(Lerp(top[0], top[1], wx), Lerp(below[0], below[1], wx), wy) | alphaFill;
        }
        return Lerp(Lerp(At(x, y), At(x + 1, y), wx), Lerp(At(x, y + 1), At(x + 1, y + 1), wx), wy);
    }
};

// Far outside any texture is as good as anywhere outside it, and keeps the ints small.
// The pixels [first, last) of a row whose samples, at u + du * x and v + dv * x,
// touch the source rectangle [u0, u1) x [v0, v1).
std::pair<int, int> SpanInside(double u, double du, double u0, double u1, double v, double dv, double v0, double v1,
                               int width) noexcept {
    double first = 0, last = width;
    const auto keep = [&](double p, double dp, double lo, double hi) {
        lo -= 1; // a sample a pixel outside still blends with the edge
        if (dp == 0) {
            if (p <= lo || p >= hi) last = first;
            return;
        }
        double a = (lo - p) / dp, b = (hi - p) / dp;
        if (a > b) std::swap(a, b);
        first = std::max(first, std::floor(a)), last = std::min(last, std::ceil(b) + 1);
    };
    keep(u, du, u0, u1);
    keep(v, dv, v0, v1);
    if (!(last > first)) return {0, 0};
    return {static_cast<int>(std::clamp(first, 0.0, static_cast<double>(width))),
            static_cast<int>(std::clamp(last, 0.0, static_cast<double>(width)))};
}

std::int64_t Fixed(double v) noexcept {
    return static_cast<std::int64_t>(std::floor(std::clamp(v, -1e8, 1e8) * (1 << kFraction)));
}

} // namespace

SoftwareTurn::~SoftwareTurn() {
    if (scratch_) SDL_DestroyTexture(scratch_);
}

bool SoftwareTurn::Reserve(int width, int height) {
    if (scratch_ && width <= scratchWidth_ && height <= scratchHeight_) return true;
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratchWidth_ = std::max(width, scratchWidth_);
    scratchHeight_ = std::max(height, scratchHeight_);
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchWidth_,
                                 scratchHeight_);
    if (!scratch_) scratchWidth_ = scratchHeight_ = 0;
    return scratch_ != nullptr;
}

bool SoftwareTurn::Copy(SDL_Texture* texture, RectI source, RectF dest, float degrees, Vec2 pivot, RectI clip) {
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || dest.w <= 0 || dest.h <= 0)
        return false;

    // Where the turned rectangle lands, cut to the clip.
    const double rad = static_cast<double>(degrees) * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
    const double cx = dest.x + pivot.x, cy = dest.y + pivot.y;
    double left = 1e30, top = 1e30, right = -1e30, bottom = -1e30;
    const double corners[4][2] = {{0, 0}, {dest.w, 0}, {dest.w, dest.h}, {0, dest.h}};
    for (const auto& corner : corners) {
        const double x = corner[0] - pivot.x, y = corner[1] - pivot.y;
        const double sx = cx + x * cs - y * sn, sy = cy + x * sn + y * cs;
        left = std::min(left, sx), right = std::max(right, sx), top = std::min(top, sy), bottom = std::max(bottom, sy);
    }
    const int x0 = std::max(clip.x, static_cast<int>(std::floor(std::max(left, -1e6))));
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(std::max(top, -1e6))));
    const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(std::min(right, 1e6))));
    const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(std::min(bottom, 1e6))));
    if (x1 <= x0 || y1 <= y0) return true;
    if (!Reserve(x1 - x0, y1 - y0)) return false;

    void* from = nullptr;
    int fromPitch = 0;
    if (SDL_LockTexture(texture, nullptr, &from, &fromPitch) != 0) return false;
    const SourcePixels src{static_cast<const std::uint8_t*>(from), fromPitch, source,
                           format == SDL_PIXELFORMAT_RGB888 ? 0xFF000000u : 0u};
    const SDL_Rect region{0, 0, x1 - x0, y1 - y0};
    void* to = nullptr;
    int toPitch = 0;
    if (SDL_LockTexture(scratch_, &region, &to, &toPitch) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    // A screen pixel's centre, turned back into the picture and scaled to the
    // source; a step right or down on screen is a constant step there.
    const double kx = source.w / static_cast<double>(dest.w), ky = source.h / static_cast<double>(dest.h);
    const auto sourceAt = [&](double sx, double sy, double& u, double& v) {
        const double x = sx - cx, y = sy - cy;
        u = source.x + (pivot.x + x * cs + y * sn) * kx - 0.5;
        v = source.y + (pivot.y - x * sn + y * cs) * ky - 0.5;
    };
    const double du = cs * kx, dv = -sn * ky;
    const std::int64_t fdu = Fixed(du), fdv = Fixed(dv);
    const int rows = y1 - y0;
    const auto turnRows = [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            double u = 0, v = 0;
            sourceAt(x0 + 0.5, y0 + y + 0.5, u, v);
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to) + static_cast<std::ptrdiff_t>(y) * toPitch);
            // Only the pixels whose samples touch the source are sampled; the rest are clear.
            const auto [from, until] = SpanInside(u, du, source.x, source.x + source.w, v, dv, source.y, source.y + source.h, region.w);
            std::fill(row, row + from, 0u);
            std::int64_t fu = Fixed(u + du * from), fv = Fixed(v + dv * from);
            for (int x = from; x < until; ++x, fu += fdu, fv += fdv) row[x] = src.Sample(fu, fv);
            std::fill(row + std::max(from, until), row + region.w, 0u);
        }
    };
    // Rows are independent: a big turn is shared among a few threads.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
    const int bands = std::clamp(region.w * rows / kPixelsPerThread, 1, threads);
    {
        std::vector<JoiningThread> pool;
        for (int b = 1; b < bands; ++b) pool.emplace_back([&, b] { turnRows(rows * b / bands, rows * (b + 1) / bands); });
        turnRows(0, rows / bands);
    }
    SDL_UnlockTexture(scratch_);
    SDL_UnlockTexture(texture);

    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureColorMod(scratch_, r, g, b);
    SDL_SetTextureAlphaMod(scratch_, a);
    // The turned corners are transparent, so it is blended even where the picture is opaque.
    SDL_SetTextureBlendMode(scratch_, blend == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : blend);
    const SDL_Rect at{x0, y0, region.w, region.h};
    SDL_RenderCopy(renderer_, scratch_, &region, &at);
    return true;
}

} // namespace eng
