// Rendering: a headless frame checked by pixel probes, draw order, overlay
// passes, the texture cache, and a steady frame that allocates nothing.
#include <gmock/gmock.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/ImageSource.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

// Counts heap allocations while armed; the steady-frame test arms it.
// g++ 12 takes the replaced pair for a mismatch once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Frames are drawn into an in-memory SDL target and judged by pixels, by the draw list, or by
// counts of rasterisations, log entries and heap allocations. The fixture writes a small atlas and
// a probe scene to a temporary folder and boots the engine on it; a test then picks a target size,
// loads a scene and draws. Global operator new and delete are replaced for the whole program, but
// they count only while this flag is set. Other tests build scenes or draw lists in code, where
// exact tints and revisions matter.
std::atomic<bool> countAllocations{false};
std::atomic<long> allocations{0};
} // namespace

// GCC takes free() inside a replaced operator delete for a mismatch (its bug 103993).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Relaxed order is enough because the counter guards no other data. While armed, allocations
    // from any thread that come through here are counted.
    if (countAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, whereas operator new must
    // give a non-null pointer even for size zero. Asking for one byte settles both.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The no-throw form too (std::stable_sort's buffer): else the sanitizer's own
// would allocate what the free() above releases, a mismatch it stops on.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // This form reports failure by returning null, as its callers expect, and must not throw.
    return std::malloc(size ? size : 1);
}
// Both forms of new above take their memory from malloc, so each delete has to end in free. The
// default array forms forward to these, which brings new[] and delete[] under the same count.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using eng::Color4;
using testing::ElementsAre;

// Two colours side by side make a mirrored sprite tell itself apart from an unmirrored one, which
// a single colour could not.
constexpr const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <rect x="0" y="0" width="16" height="32" fill="#ff0000"/><rect x="16" y="0" width="16" height="32" fill="#00ff00"/></svg>)";
constexpr const char* kRed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><rect width="32" height="32" fill="#ff0000"/></svg>)";
constexpr const char* kGreen = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><rect width="32" height="32" fill="#00ff00"/></svg>)";

enum class Hue { Red, Green, Back, Other };

// Sorts a pixel into a few expected colours with some tolerance for blending and rounding. The
// background test allows 0.01 per channel, about two and a half steps of 255. A blended edge pixel
// or a wrong channel order falls through to Other and fails the probe.
Hue HueOf(Color4 c) {
    if (c.r > 0.9f && c.g < 0.1f && c.b < 0.1f) return Hue::Red;
    if (c.g > 0.9f && c.r < 0.1f && c.b < 0.1f) return Hue::Green;
    if (std::abs(c.r - 0x10 / 255.0f) < 0.01f && std::abs(c.g - 0x20 / 255.0f) < 0.01f && std::abs(c.b - 0x30 / 255.0f) < 0.01f)
        return Hue::Back;
    return Hue::Other;
}

class RenderTest : public dktest::EngineTest {
protected:
    void SetUp() override {
        // At 32 pixels a unit, the 32-pixel pictures are one unit square. The off-centre pivot of
        // "halves" matters: with a centred one, mirroring about the pivot and mirroring about the
        // middle would land in the same place.
        dir.Write("Sprites/Probe.json", R"({"name": "Probe", "pixelsPerUnit": 32, "sprites": [
            {"name": "halves", "file": "halves.svg", "pivot": [0.25, 0.5]},
            {"name": "red", "file": "red.svg"}, {"name": "green", "file": "green.svg"}]})");
        dir.Write("Sprites/halves.svg", kHalves);
        dir.Write("Sprites/red.svg", kRed);
        dir.Write("Sprites/green.svg", kGreen);
        // 25 pixels a unit on 200 x 100.
        dir.Write("Scenes/Probe.json", R"({"nodes": [
            {"name": "Cam", "position": [0, 0, -10],
             "components": [{"type": "Camera", "OrthographicSize": 2, "BackgroundColor": "#102030"}]},
            {"name": "A", "position": [-2, 0], "components": [{"type": "SpriteRenderer", "Sprite": {"Atlas": "Probe", "Name": "halves"}}]},
            {"name": "B", "position": [2, 0], "components": [{"type": "SpriteRenderer", "Sprite": {"Atlas": "Probe", "Name": "halves"}, "FlipX": true}]},
            {"name": "Ordered", "position": [0, 1], "components": [{"type": "SpriteRenderer", "Sprite": {"Atlas": "Probe", "Name": "red"}, "SortingOrder": 5}]},
            {"name": "Under", "position": [0, 1], "components": [{"type": "SpriteRenderer", "Sprite": {"Atlas": "Probe", "Name": "green"}}]},
            {"name": "TieFirst", "position": [0, -1], "components": [{"type": "SpriteRenderer", "Sprite": {"Atlas": "Probe", "Name": "red"}}]},
            {"name": "TieSecond", "position": [0, -1], "components": [{"type": "SpriteRenderer", "Sprite": {"Atlas": "Probe", "Name": "green"}}]}]})");
        // The files are written before the engine boots on the folder, so they are in place
        // whenever it looks for them.
        Boot({dir.Path()});
    }
    void UseTarget(eng::ScreenSize size) {
        // The renderer was built on the old target's SDL renderer, so it has to go before that
        // target is replaced.
        renderer.reset();
        target = std::make_unique<eng::HeadlessTarget>(size);
        renderer = std::make_unique<eng::Renderer>(target->Renderer());
        // The camera's view is laid out for this size, so it has to match the surface that the
        // probes read.
        E().Gfx().SetScreen(size);
    }
    void Load(const std::string& scene) {
        E().Scenes().LoadScene(scene);
        // LoadScene only starts the load; the step runs the frame in which it finishes.
        E().Step();
        ASSERT_TRUE(E().Scenes().IsLoaded(scene));
    }
    Hue Probe(int x, int y) { return HueOf(eng::PixelAt(*target->Surface(), x, y)); }

    dktest::TempDir dir;
    // Declared before the renderer on purpose: members are destroyed in reverse order, so the
    // renderer goes while its target still exists.
    std::unique_ptr<eng::HeadlessTarget> target;
    std::unique_ptr<eng::Renderer> renderer;
};

TEST_F(RenderTest, HeadlessFrameShowsSpritesWhereTheCameraSeesThem) {
    UseTarget({200, 100});
    Load("Probe");
    renderer->DrawFrame(E().Gfx());
    // SDL may hold draw commands in a batch, so they are flushed before the surface's pixels are
    // read directly.
    SDL_RenderFlush(target->Renderer());
    // A spans x 43.75..68.75 (pivot a quarter from its left); B is mirrored about its pivot: 131.25..156.25.
    struct P {
        int x, y;
        Hue hue;
        const char* what;
    };
    // The world origin is at pixel (100, 50). A sits at x = -2, so its pivot is at 100 - 2 * 25 =
    // 50 and its left edge a quarter of 25 pixels before that, at 43.75. Its colours meet at
    // 56.25, between the probes at 50 and 62. B's colours meet at 143.75, between 137 and 150. A
    // node at y = 1 is centred on row 25, as y points up in the world and down on the surface.
    const P probes[] = {
        {50, 50, Hue::Red, "A, left half"},      {62, 50, Hue::Green, "A, right half"},
        {137, 50, Hue::Green, "B mirrored, left"}, {150, 50, Hue::Red, "B mirrored, right"},
        {100, 25, Hue::Red, "higher order on top"}, {100, 75, Hue::Green, "equal order: later in hierarchy on top"},
        {10, 10, Hue::Back, "camera background"},  {190, 90, Hue::Back, "camera background"},
    };
    for (const auto& p : probes) EXPECT_EQ(Probe(p.x, p.y), p.hue) << p.what << " at " << p.x << ", " << p.y;
}

TEST_F(RenderTest, ScreenshotsAreWrittenAsPng) {
    UseTarget({200, 100});
    Load("Probe");
    renderer->DrawFrame(E().Gfx());
    const auto file = dir.Path() / "shot.png";
    eng::SaveScreenshot(target->Renderer(), file);
    // The file is decoded by SDL_image, not by engine code, so an error shared by the engine's
    // writer and reader could not hide.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> png(IMG_Load(file.string().c_str()), SDL_FreeSurface);
    ASSERT_TRUE(png);
    // The decoder picks its own pixel format; converting gives the probes one known layout.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                                                              SDL_FreeSurface);
    EXPECT_EQ(shot->w, 200);
    EXPECT_EQ(shot->h, 100);
    // With red and blue swapped, this pixel would come back blue and be sorted as Other.
    EXPECT_EQ(HueOf(eng::PixelAt(*shot, 50, 50)), Hue::Red) << "channels keep their order";
    EXPECT_EQ(HueOf(eng::PixelAt(*shot, 10, 10)), Hue::Back);
    EXPECT_THROW(eng::SaveScreenshot(target->Renderer(), dir.Path() / "no/such/folder/x.png"), eng::EngineError);
}

// Every byte comes back: row padding skipped, the row filter's differences
// wrapping below zero, odd sizes.
TEST(PngEncoderTest, PixelsSurviveARoundTrip) {
    // A row has 7 * 3 = 21 bytes of pixels and 3 bytes of padding, so the pitch is 24. The padding
    // keeps the 0xEE fill, and an encoder that ignored the pitch would shift later rows.
    constexpr int kW = 7, kH = 5, kPitch = kW * 3 + 3;
    std::vector<std::uint8_t> rows(kPitch * kH, 0xEE);
    // The pattern makes neighbours rise and fall. In row 0, byte 6 is 222 and byte 9 is 333 mod
    // 256 = 77, so the same channel drops by 145 from one pixel to the next.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW * 3; ++x) rows[y * kPitch + x] = static_cast<std::uint8_t>((x * 37 + y * 101) ^ (y * 29));
    const std::string png = eng::EncodePngRgb(rows.data(), kW, kH, kPitch);
    // The final 1 makes SDL_image close the stream. The stream only points at the bytes in png,
    // which must stay alive until the load returns.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> read(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1),
                                                              SDL_FreeSurface);
    ASSERT_TRUE(read) << IMG_GetError();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgb(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGB24, 0),
                                                             SDL_FreeSurface);
    ASSERT_EQ(rgb->w, kW);
    ASSERT_EQ(rgb->h, kH);
    // SDL chooses the pitch of its own surface, so each side is indexed with its own pitch.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW * 3; ++x)
            ASSERT_EQ(static_cast<const std::uint8_t*>(rgb->pixels)[y * rgb->pitch + x], rows[y * kPitch + x]) << x << ", " << y;
    // An image without width is refused with an exception.
    EXPECT_THROW(eng::EncodePngRgb(rows.data(), 0, kH, kPitch), eng::EngineError);
}

// An overlay pass that paints one solid rectangle of its colour.
class Paint final : public eng::OverlayPass {
public:
    Color4 color;
    int calls = 0;
    void CollectOverlay(eng::DrawList& out, const eng::OverlayView& view) override {
        // Counted so that a test can tell a pass that was not asked from one that drew nothing
        // visible.
        ++calls;
        auto& item = out.Add();
        item.dest = {0, 0, static_cast<float>(view.screen.width), static_cast<float>(view.screen.height)};
        // The tint marks which pass an item in the finished list came from.
        item.tint = color;
    }
};

TEST_F(RenderTest, CamerasByDepthThenOverlaysInHierarchyOrder) {
    // Adopt takes a scene built in code, so this test needs no file and no frame to finish a load.
    auto& scene = E().Scenes().Adopt(std::make_unique<eng::Scene>("Order"), eng::LoadMode::Additive);
    auto addCamera = [&](const char* name, float depth, Color4 bg) {
        auto& cam = scene.CreateRoot(name).AddComponent<eng::Camera>();
        cam.SetDepth(depth);
        cam.SetBackgroundColor(bg);
    };
    // The camera with the higher depth is made first, so creation order alone would give the wrong
    // result.
    addCamera("Late", 1, {0, 0, 1, 1});
    addCamera("Early", -1, {0, 1, 0, 1});
    auto& canvas = scene.CreateRoot("Canvas");
    auto& second = canvas.CreateChild("Top").AddComponent<Paint>();
    second.color = {0.2f, 0, 0, 1};
    auto& first = scene.CreateRoot("Earlier");
    // This root is made last and then moved to the front. Creation order would put 0.2 before 0.1;
    // hierarchy order gives 0.1 first.
    first.SetSiblingIndex(0);
    first.AddComponent<Paint>().color = {0.1f, 0, 0, 1};
    // The disabled pass sits on the parent of "Top", which must still draw: disabling a component
    // leaves the passes on child nodes alone.
    auto& off = canvas.AddComponent<Paint>();
    off.color = {0.3f, 0, 0, 1};
    off.SetEnabled(false);

    eng::FrameBuilder builder;
    eng::DrawList list;
    // The list is checked directly, without a renderer: two camera clears, then two overlays, four
    // items in all.
    builder.Build(E().Gfx(), {64, 36}, list);
    std::vector<float> reds, greens, blues;
    for (auto& item : list.Items()) {
        reds.push_back(item.tint.r);
        greens.push_back(item.tint.g);
        blues.push_back(item.tint.b);
    }
    EXPECT_THAT(greens, ElementsAre(1, 0, 0, 0)) << "the lower depth clears first";
    EXPECT_THAT(blues, ElementsAre(0, 1, 0, 0));
    EXPECT_THAT(reds, ElementsAre(0, 0, 0.1f, 0.2f)) << "overlays after the world, in hierarchy order";
    EXPECT_EQ(off.calls, 0) << "a disabled pass is not drawn";
}

TEST_F(RenderTest, TexturesFollowTheDrawnSizeWithoutRasterisingEveryFrame) {
    UseTarget({320, 180});
    Load("100001");
    auto& textures = renderer->Textures();
    renderer->DrawFrame(E().Gfx());
    // Later counts are compared with this one, so the test does not depend on how many pictures
    // the scene holds.
    const auto first = textures.Rasterizations();
    EXPECT_GT(first, 0u);
    for (int i = 0; i < 5; ++i) renderer->DrawFrame(E().Gfx());
    EXPECT_EQ(textures.Rasterizations(), first) << "steady frames rasterise nothing";

    eng::Camera* cam = eng::Camera::Main();
    const float size = cam->OrthographicSize();
    // Sprites now draw 1 / 0.95, about 1.05 times, as large. One frame at the new size must not
    // rasterise, which keeps a continuous zoom from making new textures on each frame.
    cam->SetOrthographicSize(size * 0.95f); // a small zoom: the old textures stand in for a frame
    renderer->DrawFrame(E().Gfx());
    EXPECT_EQ(textures.Rasterizations(), first);
    // The size is unchanged since the last frame, so it counts as settled and gets its exact
    // textures.
    renderer->DrawFrame(E().Gfx());
    const auto settled = textures.Rasterizations();
    EXPECT_GT(settled, first) << "a size kept for two frames is rasterised exactly";

    // Sprites go from about 1.05 to 2 times their first size, a jump of 1.9 times, so new textures
    // are due in this very frame.
    cam->SetOrthographicSize(size / 2); // a big zoom: too far off to stand in
    renderer->DrawFrame(E().Gfx());
    EXPECT_GT(textures.Rasterizations(), settled);
    const auto zoomed = textures.Rasterizations();
    // The textures of the first size must have survived both zooms.
    cam->SetOrthographicSize(size);
    renderer->DrawFrame(E().Gfx());
    EXPECT_EQ(textures.Rasterizations(), zoomed) << "the first size is still cached";
}

// A picture that cannot be made, or a bitmap whose revision changes.
class TestImage final : public eng::ImageSource {
public:
    bool broken = false;
    std::uint64_t revision = 0;
    eng::Vec2 NaturalSize() const override { return {4, 4}; }
    bool Scalable() const override { return false; }
    std::uint64_t Revision() const override { return revision; }
    SDL_Surface* Rasterize(int w, int h) const override {
        // The path in this error is what the test looks for in the log.
        if (broken) throw eng::AssetError("Sprites/broken.svg", "", "the SVG cannot be rasterised");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        return s;
    }
    std::string Describe() const override { return "test image"; }
};

TEST_F(RenderTest, BrokenPicturesAreReportedOnceAndNewRevisionsReplaceTextures) {
    UseTarget({16, 16});
    TestImage broken, bitmap;
    broken.broken = true;
    eng::DrawList list;
    // The broken picture is listed twice, so both a repeat within one frame and repeats across
    // frames are covered: three draws make six attempts and must log one error.
    for (const TestImage* image : {&broken, &broken, &bitmap}) {
        auto& item = list.Add();
        item.image = image;
        item.source = {0, 0, 4, 4};
        item.dest = {0, 0, 8, 8};
    }
    for (int i = 0; i < 3; ++i) renderer->Draw(list);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Sprites/broken.svg"), 1);
    // The one rasterisation is the bitmap's; failed attempts are not counted.
    EXPECT_EQ(renderer->Textures().Rasterizations(), 1u);
    bitmap.revision = 1;
    // The first draw after the revision changes makes the new texture and the second must reuse
    // it, hence 2 and not 3.
    renderer->Draw(list);
    renderer->Draw(list);
    EXPECT_EQ(renderer->Textures().Rasterizations(), 2u);
    EXPECT_EQ(Probe(4, 4), Hue::Red);
}

TEST_F(RenderTest, SteadyFramesDoNotAllocate) {
    UseTarget({1280, 720});
    Load("100001");
    auto& scene = E().Scenes().Adopt(std::make_unique<eng::Scene>("Party"), eng::LoadMode::Additive);
    const char* sprites[] = {"heroKnight", "heroArcher", "heroMage", "heroCleric", "enemySlime", "enemyGoblin", "enemyWolf", "enemyDragon"};
    for (int i = 0; i < 8; ++i) {
        auto& sprite = scene.CreateRoot(sprites[i]).AddComponent<eng::SpriteRenderer>();
        sprite.SetSprite(&E().Gfx().Atlases().GetSprite("SpriteAtlas", sprites[i]));
        // The sprites stand one unit apart from x = 1.5 to 8.5, and the last four are flipped, so
        // the measured frames draw both orientations.
        sprite.GetNode().SetPosition({1.5f + i, 3.3f, 0});
        sprite.SetFlipX(i >= 4);
    }
    // Textures made, then the still layer of what holds.
    for (int i = 0; i < 3 + eng::StillLayer::kHoldFrames + 1; ++i) renderer->DrawFrame(E().Gfx());
    // The counter is reset before arming and disarmed before the assertion, so that neither the
    // warm-up frames nor the test library's own allocations are counted.
    allocations = 0;
    countAllocations = true;
    for (int i = 0; i < 10; ++i) renderer->DrawFrame(E().Gfx());
    countAllocations = false;
    EXPECT_EQ(allocations.load(), 0);
}

} // namespace
