// Turned copies drawn by sampling only what lands on screen must look like
// SDL's own turn of the whole picture: same place, same pixels but for the
// antialiased rim, and nothing drawn outside the clip.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/SoftwareTurn.h"

namespace {

// The same synthetic picture is turned once by SDL and once by the engine on two equal software
// surfaces, and the results are compared pixel by pixel. Small differences are expected from
// sampling, so the comparison limits the share of strongly differing pixels and the average
// difference instead of asking for equality. A second test checks the clip exactly and the refusal
// of a texture that cannot be read. Surfaces are flushed before their pixels are read.
constexpr int kW = 220, kH = 160;

struct Target {
    explicit Target(int width = kW, int height = kH) : w(width), h(height) {}
    int w, h;
    // Members are initialised in declaration order: the size first, then the surface made from it,
    // then the renderer that draws into the surface. The destructor goes the other way.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The pitch is in bytes and a pixel takes four, hence the division. The value is current only
    // after the renderer has been flushed.
    std::uint32_t At(int x, int y) const { return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]; }
    // Both pointers are owned, so a copy would free them twice.
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    void Clear() {
        SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
        SDL_RenderClear(renderer);
    }
};

// A picture with a transparent margin, stripes and a soft edge.
SDL_Texture* Picture(SDL_Renderer* renderer, Uint32 format, int access, int w = 120, int h = 80) {
    // The caller destroys the texture, and has to do so before its renderer, which takes its
    // remaining textures with it.
    SDL_Texture* t = SDL_CreateTexture(renderer, format, access, w, h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= 6 && y >= 6 && x < w - 6 && y < h - 6;
            // The conditions group as (inside or no alpha channel) ? 255 : (odd ? 0 : 128), so the
            // six-pixel margin is a checkerboard of clear and half-clear pixels.
            const std::uint32_t a = inside || format == SDL_PIXELFORMAT_RGB888 ? 255 : (x + y) % 2 ? 0 : 128;
            const std::uint32_t r = (x * 2) & 0xFF, g = (y * 3) & 0xFF, b = (x / 10) % 2 ? 220 : 20;
            pixels[y * w + x] = a << 24 | r << 16 | g << 8 | b;
        }
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Gives the largest difference in one colour channel and leaves alpha out. For 0xFF102030 and
// 0xFF142010 the channels differ by 4, 0 and 32, so the result is 32.
int Difference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

TEST(SoftwareTurnTest, MatchesSdlsTurnWhereThePictureShows) {
    struct Case {
        float degrees;
        SDL_FRect dest;
        SDL_FPoint pivot;
        Uint32 format;
        Uint8 alpha;
        // The defaults let a case leave out the sizes; the big one sets all four.
        int screenW = kW, screenH = kH, pictureW = 120, pictureH = 80;
    };
    const Case cases[] = {
        {10, {50, 40, 120, 80}, {60, 40}, SDL_PIXELFORMAT_ARGB8888, 255},
        {45, {50, 40, 120, 80}, {60, 40}, SDL_PIXELFORMAT_ARGB8888, 255},
        {90, {50, 40, 120, 80}, {0, 0}, SDL_PIXELFORMAT_ARGB8888, 255},    // about a corner, partly off screen
        {-137.5f, {40, 30, 150, 100}, {75, 50}, SDL_PIXELFORMAT_ARGB8888, 160}, // scaled, half transparent
        {200, {-40, 70, 120, 80}, {60, 40}, SDL_PIXELFORMAT_RGB888, 255},  // no alpha channel, off the left edge
        {33, {-60, 150, 1000, 1000}, {500, 500}, SDL_PIXELFORMAT_ARGB8888, 255, 960, 540, 1000, 1000}, // big: in bands
    };
    for (const Case& c : cases) {
        Target sdl(c.screenW, c.screenH), ours(c.screenW, c.screenH);
        sdl.Clear();
        ours.Clear();
        // Streaming access is needed on our side because Copy reads the texture's pixels; SDL's
        // side uses the same so that both start alike.
        SDL_Texture* a = Picture(sdl.renderer, c.format, SDL_TEXTUREACCESS_STREAMING, c.pictureW, c.pictureH);
        SDL_Texture* b = Picture(ours.renderer, c.format, SDL_TEXTUREACCESS_STREAMING, c.pictureW, c.pictureH);
        SDL_SetTextureAlphaMod(a, c.alpha);
        SDL_SetTextureAlphaMod(b, c.alpha);
        SDL_RenderCopyExF(sdl.renderer, a, nullptr, &c.dest, c.degrees, &c.pivot, SDL_FLIP_NONE);
        eng::SoftwareTurn turn(ours.renderer);
        ASSERT_TRUE(turn.Copy(b, {0, 0, c.pictureW, c.pictureH}, {c.dest.x, c.dest.y, c.dest.w, c.dest.h}, c.degrees,
                              {c.pivot.x, c.pivot.y}, {0, 0, c.screenW, c.screenH}));
        SDL_RenderFlush(sdl.renderer);
        SDL_RenderFlush(ours.renderer);
        int far = 0;
        double total = 0;
        for (int y = 0; y < c.screenH; ++y)
            for (int x = 0; x < c.screenW; ++x) {
                const int d = Difference(sdl.At(x, y), ours.At(x, y));
                total += d;
                if (d > 40) ++far;
            }
        // SDL leaves the rim pixel out; inside, the two samplings differ by rounding.
        const int pixels = c.screenW * c.screenH;
        // On the 220 by 160 screen this allows fewer than 704 of 35200 pixels to differ by more
        // than 40, room for the rim but not for a shifted picture.
        EXPECT_LT(far, pixels / 50) << c.degrees;
        // The average catches a slight error spread over the whole picture, which the count above
        // would miss.
        EXPECT_LT(total / pixels, 2.5) << c.degrees;
        SDL_DestroyTexture(a);
        SDL_DestroyTexture(b);
    }
}

TEST(SoftwareTurnTest, DrawsOnlyInsideTheClipAndNeedsAReadableTexture) {
    Target target;
    target.Clear();
    SDL_Texture* picture = Picture(target.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING);
    eng::SoftwareTurn turn(target.renderer);
    // The clip covers columns 100 to 139 over the full height, and the turned picture, centred on
    // (110, 80), reaches past it on both sides.
    ASSERT_TRUE(turn.Copy(picture, {0, 0, 120, 80}, {50, 40, 120, 80}, 30, {60, 40}, {100, 0, 40, kH}));
    SDL_RenderFlush(target.renderer);
    // The corner lies outside both the clip and the turned picture, so it still shows the clear
    // colour.
    const std::uint32_t background = target.At(0, 0);
    int drawnInside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (x < 100 || x >= 140) ASSERT_EQ(target.At(x, y), background) << x << "," << y;
            else drawnInside += target.At(x, y) != background;
        }
    // At least 2401 of the strip's 6400 pixels must have changed; otherwise drawing nothing would
    // pass the check outside the clip.
    EXPECT_GT(drawnInside, 40 * 60);

    SDL_Texture* still = Picture(target.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC);
    // SDL cannot lock a static texture, so its pixels are out of reach and Copy answers false.
    EXPECT_FALSE(turn.Copy(still, {0, 0, 120, 80}, {50, 40, 120, 80}, 30, {60, 40}, {0, 0, kW, kH}));
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(still);
}

} // namespace
