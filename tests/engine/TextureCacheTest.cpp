// The texture cache: what a change of size, angle, tint, mirroring or panel
// size rasterises, that nothing stale is ever served, the byte budget, and a
// fixture scene drawn as the renderer drew it before baking.
#include <gmock/gmock.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SvgImage.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using eng::TextureCache;
using eng::TextureRequest;

constexpr const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <rect x="0" y="0" width="16" height="32" fill="#ff0000"/><rect x="16" y="0" width="16" height="32" fill="#00ff00"/></svg>)";

TextureRequest Plain(int size = 32) {
    TextureRequest r;
    r.width = r.height = size;
    return r;
}

class TextureCacheTest : public testing::Test {
protected:
    eng::HeadlessTarget target{{64, 64}};
    std::unique_ptr<TextureCache> cache = std::make_unique<TextureCache>(target.Renderer());
    eng::SvgImage image{"Sprites/halves.svg", kHalves};

    // Asks for `r` in `frames` drawn frames running; the texture of the last.
    const TextureCache::Texture* Ask(const TextureRequest& r, int frames = 1, const eng::ImageSource* source = nullptr) {
        const TextureCache::Texture* t = nullptr;
        for (int i = 0; i < frames; ++i) {
            t = cache->Get(source ? *source : image, r);
            cache->EndFrame();
        }
        return t;
    }
};

// A texture may stand in for the request only in what the renderer makes up
// for when drawing it: an untinted one is modulated, an upright one turned,
// a whole one sliced, a near size scaled or drawn at its own size.
void ExpectNotStale(const TextureCache::Texture& t, const TextureRequest& r) {
    EXPECT_TRUE(t.tint == r.tint || t.tint == eng::kNoTint);
    EXPECT_TRUE(t.angleSteps == r.angleSteps || t.angleSteps == 0);
    EXPECT_TRUE(t.sliced == r.sliced || !t.sliced);
    if (t.sliced) {
        EXPECT_EQ(t.slices, r.slices);
    }
    EXPECT_EQ(t.flipX, r.flipX);
    EXPECT_EQ(t.flipY, r.flipY);
    EXPECT_LE(std::max(t.pictureWidth, r.width) * 5, std::min(t.pictureWidth, r.width) * 6);
}

TEST_F(TextureCacheTest, EachChangeRasterisesOnlyOnceItHolds) {
    TextureRequest red = Plain(), turned = Plain(), sliced = Plain();
    red.tint = 0xFF0000FFu;
    turned.angleSteps = 40;
    sliced.sliced = true;
    sliced.slices = {{0, 8, 24, 32}, {0, 8, 24, 32}, {0, 8, 40, 48}, {0, 8, 20, 28}};
    auto with = [](TextureRequest r, auto change) { change(r); return r; };
    struct Case {
        const char* change;
        TextureRequest before, after;
        int frames;          // the new request asked for this many frames running
        std::uint64_t made;  // rasterisations it costs in them
        bool exact;          // the last frame is served its own texture
    };
    const Case cases[] = {
        {"nothing", Plain(), Plain(), 5, 0, true},
        {"twice the size", Plain(), Plain(64), 1, 1, true},
        {"a size a ninth off: scaled for a frame", Plain(), Plain(36), 1, 0, false},
        {"a size a ninth off: made once it holds", Plain(), Plain(36), 2, 1, true},
        {"a pixel off: drawn at its own size", Plain(64), Plain(65), 29, 0, false},
        {"a pixel off for half a second: made", Plain(64), Plain(65), 30, 1, true},
        {"mirrored", Plain(), with(Plain(), [](auto& r) { r.flipX = true; }), 1, 1, true},
        {"turned", Plain(), turned, 1, 1, true},
        {"turned further", turned, with(turned, [](auto& r) { r.angleSteps = 41; }), 1, 1, true},
        {"a big picture turned: by the renderer while it may still move", Plain(600), with(Plain(600), [](auto& r) { r.angleSteps = 40; }), 9, 0, false},
        {"a big picture turned: made once it held a sixth of a second", Plain(600), with(Plain(600), [](auto& r) { r.angleSteps = 40; }), 10, 1, true},
        {"upright again", turned, Plain(), 1, 0, true},
        {"tinted: modulated while it may still change", Plain(), red, 9, 0, false},
        {"tinted: baked once it held a sixth of a second", Plain(), red, 10, 1, true},
        {"an opaque picture faded: its alpha never baked", Plain(), with(Plain(), [](auto& r) { r.tint = 0xFFFFFF80u; }), 30, 0, false},
        {"another tint: never the old one", red, with(red, [](auto& r) { r.tint = 0x00FF0080u; }), 1, 0, false},
        {"another tint, held", red, with(red, [](auto& r) { r.tint = 0x00FF0080u; }), 10, 1, true},
        {"a panel: sliced per draw at first", Plain(), sliced, 1, 0, false},
        {"a panel: composed once it holds", Plain(), sliced, 2, 1, true},
        {"a panel resized", sliced, with(sliced, [](auto& r) { r.slices.cols[2] = 52; r.slices.cols[3] = 60; }), 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        cache = std::make_unique<TextureCache>(target.Renderer());
        Ask(Plain()); // first sight: made exactly
        Ask(c.before, 2);
        const auto made = cache->Rasterizations();
        const TextureCache::Texture* t = Ask(c.after, c.frames);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(cache->Rasterizations() - made, c.made);
        ExpectNotStale(*t, c.after);
        EXPECT_EQ(t->pictureWidth == c.after.width && t->tint == c.after.tint && t->angleSteps == c.after.angleSteps &&
                      t->sliced == c.after.sliced,
                  c.exact);
    }
}

TEST_F(TextureCacheTest, ASpinIsTurnedByTheRendererInsteadOfRasterisedEveryFrame) {
    Ask(Plain());
    const auto made = cache->Rasterizations();
    TextureRequest r = Plain();
    const TextureCache::Texture* t = nullptr;
    for (int i = 1; i <= 300; ++i) { // 3 degrees a frame for five seconds
        r.angleSteps = i * 6;
        t = Ask(r);
        ExpectNotStale(*t, r);
    }
    // Once drawn upright it makes no more turned pictures, and must not take that for the end of the spin.
    EXPECT_LE(cache->Rasterizations() - made, 20u);
    EXPECT_EQ(t->angleSteps, 0) << "still spinning: the upright texture";
}

TEST_F(TextureCacheTest, TheBudgetFreesTheLeastRecentlyDrawnButNeverThisFramesTextures) {
    const std::size_t one = 32 * 32 * 4;
    cache->SetBudgetBytes(one * 5 / 2);
    eng::SvgImage a{"a.svg", kHalves}, b{"b.svg", kHalves}, c{"c.svg", kHalves};
    Ask(Plain(), 1, &a);
    Ask(Plain(), 1, &b);
    Ask(Plain(), 1, &c); // a, the oldest, makes room
    EXPECT_LE(cache->Bytes(), cache->BudgetBytes());
    EXPECT_EQ(cache->Counts().evictions, 1u);
    auto made = cache->Rasterizations();
    Ask(Plain(), 1, &b);
    EXPECT_EQ(cache->Rasterizations(), made) << "b was kept";
    Ask(Plain(), 1, &a);
    EXPECT_EQ(cache->Rasterizations(), made + 1) << "a was freed";

    // One frame that needs more than the budget gets it all.
    made = cache->Rasterizations();
    const TextureCache::Texture* shown[3] = {cache->Get(a, Plain()), cache->Get(b, Plain()), cache->Get(c, Plain())};
    for (auto* t : shown) EXPECT_NE(t, nullptr);
    EXPECT_EQ(cache->Bytes(), 3 * one);
    EXPECT_EQ(cache->Rasterizations(), made + 1) << "c came back; a and b were drawn this frame";
    cache->EndFrame();
    Ask(Plain(64), 1, &a); // the next frame's texture brings it back under
    EXPECT_LE(cache->Bytes(), std::max(cache->BudgetBytes(), std::size_t{64 * 64 * 4}));
}

// The renderer never shows a stale picture: each frame changes one thing and
// probes where the halves (red left, green right) must be.
TEST(TextureCacheDrawTest, EveryChangeShowsInTheFrameItIsMade) {
    eng::HeadlessTarget target({64, 64});
    eng::Renderer renderer(target.Renderer());
    eng::SvgImage image{"Sprites/halves.svg", kHalves};
    struct Frame {
        const char* change;
        float angle;
        bool flipX;
        eng::Color4 tint;
        float size;
        // At (20, 32) and (44, 32), 12 pixels either side of the centre.
        Uint8 leftRed, leftGreen, rightRed, rightGreen;
    };
    const eng::Color4 white{1, 1, 1, 1}, dim{0.5f, 0.5f, 0.5f, 1};
    const Frame frames[] = {
        {"first", 0, false, white, 32, 255, 0, 0, 255},
        {"turned half round", 180, false, white, 32, 0, 255, 255, 0},
        {"held", 180, false, white, 32, 0, 255, 255, 0},
        {"upright", 0, false, white, 32, 255, 0, 0, 255},
        {"mirrored", 0, true, white, 32, 0, 255, 255, 0},
        {"dimmed", 0, false, dim, 32, 128, 0, 0, 128},
        {"dimmed, held", 0, false, dim, 32, 128, 0, 0, 128},
        {"bright again", 0, false, white, 32, 255, 0, 0, 255},
        {"smaller: the right half is off the probe", 0, false, white, 16, 255, 0, 0x10, 0x20},
        {"smaller, held", 0, false, white, 16, 255, 0, 0x10, 0x20},
        {"a quarter turn: red on top", 90, false, white, 32, 0x10, 0x20, 0x10, 0x20},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.change);
        eng::DrawList list;
        eng::DrawItem& back = list.Add();
        back.dest = {0, 0, 64, 64};
        back.tint = {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1};
        eng::DrawItem& item = list.Add();
        item.image = &image;
        item.source = {0, 0, 32, 32};
        // From x = 16, so a smaller picture leaves the right probe.
        item.dest = {16, 32 - f.size / 2, f.size, f.size};
        item.pivot = {f.size / 2, f.size / 2};
        item.angle = f.angle;
        item.flipX = f.flipX;
        item.tint = f.tint;
        renderer.Draw(list);
        auto probe = [&](int x, int y) { return eng::PixelAt(*target.Surface(), x, y); };
        auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        if (f.angle == 90) { // turned clockwise about the centre: the left half goes to the top
            EXPECT_EQ(byte(probe(32, 20).r), 255);
            EXPECT_EQ(byte(probe(32, 44).g), 255);
            continue;
        }
        EXPECT_NEAR(byte(probe(20, 32).r), f.leftRed, 1);
        EXPECT_NEAR(byte(probe(20, 32).g), f.leftGreen, 1);
        EXPECT_NEAR(byte(probe(44, 32).r), f.rightRed, 1);
        EXPECT_NEAR(byte(probe(44, 32).g), f.rightGreen, 1);
    }
}

// An opaque picture over the whole screen stands for the clear; one with
// transparent pixels must not, or the last frame shows through them.
TEST(TextureCacheDrawTest, OnlyAnOpaqueScreenCoverSkipsTheClear) {
    eng::HeadlessTarget target({64, 64});
    eng::Renderer renderer(target.Renderer());
    eng::SvgImage opaque{"opaque.svg", kHalves};
    eng::SvgImage holed{"holed.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">
        <rect width="16" height="32" fill="#0000ff"/></svg>)"};
    auto frame = [&](const eng::SvgImage* cover) {
        eng::DrawList list;
        eng::DrawItem& red = list.Add(); // the frame before paints the screen red
        red.dest = {0, 0, 64, 64};
        red.tint = {1, 0, 0, 1};
        if (cover) {
            eng::DrawItem& item = list.Add();
            item.image = cover;
            item.source = {0, 0, 32, 32};
            item.dest = {0, 0, 64, 64};
        }
        return list;
    };
    struct Step {
        const eng::SvgImage* cover;
        int x, y;
        Uint8 r, g, b;
    };
    const Step steps[] = {
        {&opaque, 48, 32, 0, 255, 0},
        {&holed, 48, 32, 255, 0, 0}, // made now: the next holed frame finds it cached
        {&opaque, 16, 32, 255, 0, 0}, // cached and opaque: drawn over no clear
        {&holed, 48, 32, 255, 0, 0}, // the red fill under it, not the green of the frame before
        {&holed, 16, 32, 0, 0, 255},
    };
    for (const Step& s : steps) {
        renderer.Draw(frame(s.cover));
        const eng::Color4 c = eng::PixelAt(*target.Surface(), s.x, s.y);
        EXPECT_EQ(static_cast<int>(c.r * 255 + 0.5f), s.r);
        EXPECT_EQ(static_cast<int>(c.g * 255 + 0.5f), s.g);
        EXPECT_EQ(static_cast<int>(c.b * 255 + 0.5f), s.b);
    }
}

// A picture whose content changes (its revision) while the worker rasterises a copy.
class ChangingPicture final : public eng::ImageSource {
public:
    explicit ChangingPicture(Uint32 colour) : colour_(colour) {}
    eng::Vec2 NaturalSize() const override { return {32, 32}; }
    std::uint64_t Revision() const override { return revision_; }
    SDL_Surface* Rasterize(int w, int h) const override {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, colour_);
        return s;
    }
    std::string Describe() const override { return "changing"; }
    std::shared_ptr<const ImageSource> Snapshot() const override { return std::make_shared<ChangingPicture>(colour_); }
    void Change(Uint32 colour) {
        colour_ = colour;
        ++revision_;
    }

private:
    Uint32 colour_;
    std::uint64_t revision_ = 0;
};

TEST_F(TextureCacheTest, APrefetchedPictureIsReadyWithoutRasterisingInItsFrame) {
    struct Case {
        const char* what;
        bool changeMeanwhile;
        std::uint64_t madeWhenAsked;
        Uint32 shown;
    };
    const Case cases[] = {
        {"ready when asked", false, 0, 0xFF336699u},
        {"changed meanwhile: the copy is dropped and the new picture made", true, 1, 0xFF996633u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cache = std::make_unique<TextureCache>(target.Renderer());
        ChangingPicture picture(0xFF336699u);
        cache->Prefetch(picture, Plain());
        cache->WaitForPrefetches();
        if (c.changeMeanwhile) picture.Change(0xFF996633u);
        cache->TakePrefetched();
        const auto made = cache->Rasterizations();
        const TextureCache::Texture* t = cache->Get(picture, Plain());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(cache->Rasterizations() - made, c.madeWhenAsked);
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(t->texture, nullptr, &pixels, &pitch), 0) << SDL_GetError();
        EXPECT_EQ(*static_cast<const Uint32*>(pixels) | 0xFF000000u, c.shown);
        SDL_UnlockTexture(t->texture);
    }
}

// What waits under an opaque full-screen picture (a scene under the loading
// overlay) is rasterised on the worker, and shows the same pixels once the
// cover goes as a renderer that made it then.
TEST(RendererPrefetchTest, PicturesUnderAnOpaqueCoverAreMadeAheadOfTheirFrame) {
    eng::HeadlessTarget target{{64, 64}};
    eng::Renderer renderer(target.Renderer());
    eng::SvgImage cover{"cover.svg", kHalves};
    eng::SvgImage waiting{"waiting.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">
        <circle cx="16" cy="16" r="12" fill="#204080"/></svg>)"};
    auto frame = [&](bool covered, eng::RectF at = {8, 8, 48, 48}) {
        eng::DrawList list;
        eng::DrawItem& below = list.Add();
        below.image = &waiting;
        below.source = {0, 0, 32, 32};
        below.dest = at;
        if (covered) {
            eng::DrawItem& top = list.Add();
            top.image = &cover;
            top.source = {0, 0, 32, 32};
            top.dest = {0, 0, 64, 64};
        }
        return list;
    };
    renderer.Draw(frame(true)); // the cover is made; what is under it is drawn once
    renderer.Draw(frame(true)); // now the cover hides it
    const auto& counts = renderer.Textures().Counts();
    const auto made = counts.rasterizations;
    renderer.Draw(frame(true, {4, 4, 56, 56})); // another size, under the cover
    EXPECT_EQ(counts.rasterizations, made) << "nothing hidden is rasterised in the frame";
    renderer.Textures().WaitForPrefetches();
    const eng::DrawList uncovered = frame(false, {4, 4, 56, 56});
    renderer.Draw(uncovered);
    EXPECT_EQ(counts.prefetched, 1u);
    EXPECT_EQ(counts.rasterizations, made) << "the frame that shows it only uploads";

    eng::HeadlessTarget freshTarget{{64, 64}};
    eng::Renderer fresh(freshTarget.Renderer());
    fresh.Draw(uncovered);
    for (int y = 0; y < 64; y += 3)
        for (int x = 0; x < 64; x += 3) {
            const eng::Color4 a = eng::PixelAt(*target.Surface(), x, y), b = eng::PixelAt(*freshTarget.Surface(), x, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
        }
}

// Turned sprites are rasterised at their angle now, so only their edges
// differ from the picture the renderer drew before it baked anything; every
// other pixel (tints, alpha, 9-slice panels, fills) is within 3 of it.
class BakedPictureTest : public dktest::EngineTest {
protected:
    void SetUp() override { Boot({std::filesystem::path(DK_TEST_DATA_DIR) / "Baking"}); }
};

TEST_F(BakedPictureTest, TheFixtureSceneMatchesTheUnbakedPicture) {
    constexpr eng::ScreenSize size{640, 360};
    eng::HeadlessTarget target(size);
    eng::Renderer renderer(target.Renderer());
    E().Gfx().SetScreen(size);
    E().Scenes().LoadScene("Baking");
    E().Step();
    ASSERT_TRUE(E().Scenes().IsLoaded("Baking"));
    renderer.DrawFrame(E().Gfx());
    // The same frame again: drawn from the cache, it must not change.
    SDL_Surface* first = eng::ReadPixels(target.Renderer());
    renderer.DrawFrame(E().Gfx());
    SDL_Surface* now = eng::ReadPixels(target.Renderer());
    const std::string file = std::string(DK_TEST_DATA_DIR) + "/Baking/reference-640x360.png";
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << file;
    SDL_Surface* reference = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    ASSERT_EQ(reference->w, size.width);
    ASSERT_EQ(reference->h, size.height);

    const SDL_Rect turned[] = {{126, 186, 68, 70}, {230, 186, 70, 70}}; // the sprites at 30 and -12 degrees
    int outside = 0, inside = 0, insidePixels = 0, changed = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const eng::Color4 a = eng::PixelAt(*reference, x, y), b = eng::PixelAt(*now, x, y);
            const eng::Color4 c = eng::PixelAt(*first, x, y);
            const float off = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) * 255.0f;
            if (c.r != b.r || c.g != b.g || c.b != b.b) ++changed;
            const SDL_Point p{x, y};
            const bool inTurned = SDL_PointInRect(&p, &turned[0]) || SDL_PointInRect(&p, &turned[1]);
            insidePixels += inTurned ? 1 : 0;
            if (off > 3.5f) ++(inTurned ? inside : outside);
        }
    EXPECT_EQ(changed, 0) << "a cached frame draws what the first did";
    EXPECT_EQ(outside, 0) << "pixels more than 3 off, away from the turned sprites";
    EXPECT_LT(inside * 5, insidePixels) << "the turned sprites differ only along their edges";
    SDL_FreeSurface(reference);
    SDL_FreeSurface(first);
    SDL_FreeSurface(now);
}

} // namespace
