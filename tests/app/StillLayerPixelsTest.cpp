// Frames that start from the renderer's still layer show the same pixels as
// frames drawn whole: on the game's screens, and through changes to what the
// layer holds (a label's text and colour, a node switched off, a colour
// fading, a sprite swapped). Both renderers draw the same draw list each frame.
// That list is checked against one built after every canvas was told to lay
// out again, which the renderer drawing whole draws: a canvas lays out only
// when something under it changed, and a change it missed would show here.
// After a change, a renderer that never drew before draws the frame too: the
// two long-lived ones share the pictures, so a cache that kept a picture's old
// texture would show the same stale pixels on both.
#include <gmock/gmock.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/NodePath.h"
#include "app/ToolComponents.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageSource.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlases.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/EngineFixture.h"

namespace {

constexpr eng::ScreenSize kScreen{640, 360};

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

bool SameItem(const eng::DrawItem& a, const eng::DrawItem& b) {
    const auto revision = [](const eng::DrawItem& i) { return i.image ? i.image->Revision() : 0; };
    return a.image == b.image && revision(a) == revision(b) && a.source == b.source && a.dest == b.dest &&
           a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y && a.angle == b.angle && a.flipX == b.flipX &&
           a.flipY == b.flipY && a.tint == b.tint && a.blend == b.blend && a.clipped == b.clipped &&
           (!a.clipped || a.clip == b.clip) && a.border == b.border && a.destBorder == b.destBorder;
}

class StillLayerPixelsTest : public dktest::EngineTest {
public: // the cases' set-ups drive the game through these
    void Start(const std::string& scene) {
        dk::RegisterProgramComponents(E());
        E().Gfx().SetScreen(kScreen);
        auto load = E().Scenes().LoadScene(scene);
        for (int i = 0; i < 600 && !load->done; ++i) E().Step();
        ASSERT_TRUE(load->done && load->error.empty()) << scene << ": " << load->error;
        whole.Layer().SetEnabled(false);
    }
    void Wait(double seconds) {
        const double until = E().Clock().TimeSinceStart() + seconds;
        while (E().Clock().TimeSinceStart() + eng::kTimeEpsilon < until) E().Step();
    }
    void Click(const std::string& path) {
        E().UiEvents().QueueTap(eng::ClickPointOf(eng::ResolveNodePath(path, E().Scenes(), E().Components())));
        E().Step();
    }
    static int DifferingPixels(const SDL_Surface& a, const SDL_Surface& b) {
        int differ = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                const auto pa = static_cast<const std::uint32_t*>(a.pixels)[y * a.pitch / 4 + x];
                const auto pb = static_cast<const std::uint32_t*>(b.pixels)[y * b.pitch / 4 + x];
                differ += (pa & 0xFFFFFF) != (pb & 0xFFFFFF);
            }
        return differ;
    }
    // The frame's list after every canvas laid out anew.
    const eng::DrawList& LaidOutAnew() {
        std::vector<eng::Node*> stack;
        for (const auto& scene : E().Scenes().LoadedScenes())
            for (const auto& root : scene->Roots()) stack.push_back(root.get());
        for (const auto& root : E().Scenes().PersistentScene().Roots()) stack.push_back(root.get());
        while (!stack.empty()) {
            eng::Node* n = stack.back();
            stack.pop_back();
            if (auto* canvas = n->GetComponent<eng::Canvas>()) canvas->MarkDirty();
            for (const auto& c : n->Children()) stack.push_back(c.get());
        }
        builder.Build(E().Gfx(), kScreen, anew);
        return anew;
    }
    // Steps and draws `frames` frames on both renderers, comparing each.
    void ExpectSameFrames(int frames, const std::string& what) {
        for (int f = 0; f < frames; ++f) {
            E().Step();
            layered.DrawFrame(E().Gfx());
            const eng::DrawList& drawn = layered.LastFrame();
            const eng::DrawList& fresh = LaidOutAnew();
            ASSERT_EQ(drawn.Size(), fresh.Size()) << what << ": a layout kept from before, in frame " << f;
            for (std::size_t i = 0; i < drawn.Size(); ++i)
                ASSERT_TRUE(SameItem(drawn.Items()[i], fresh.Items()[i]))
                    << what << ": item " << i << " of a layout kept from before, in frame " << f;
            whole.Draw(fresh);
            const Surface a(eng::ReadPixels(layeredTarget.Renderer()), SDL_FreeSurface);
            const Surface b(eng::ReadPixels(wholeTarget.Renderer()), SDL_FreeSurface);
            ASSERT_EQ(DifferingPixels(*a, *b), 0) << what << ": pixels differ in frame " << f;
        }
    }
    // The last frame as a renderer draws it that has no texture of any picture yet.
    Surface FreshlyDrawn() const {
        eng::HeadlessTarget target{kScreen};
        eng::Renderer fresh{target.Renderer()};
        fresh.Draw(layered.LastFrame());
        return {eng::ReadPixels(target.Renderer()), SDL_FreeSurface};
    }
    Surface Shown() { return {eng::ReadPixels(layeredTarget.Renderer()), SDL_FreeSurface}; }
    eng::Node& Node(const std::string& scene, const std::string& path) {
        eng::Node* node = E().Scenes().Find(scene)->Find(path);
        if (!node) throw std::runtime_error("no node " + path);
        return *node;
    }

    eng::HeadlessTarget layeredTarget{kScreen}, wholeTarget{kScreen};
    eng::Renderer layered{layeredTarget.Renderer()}, whole{wholeTarget.Renderer()};
    eng::FrameBuilder builder;
    eng::DrawList anew;
};

TEST_F(StillLayerPixelsTest, ScreensMatchFramesDrawnWhole) {
    struct Case {
        const char* scene;
        std::function<void(StillLayerPixelsTest&)> setUp;
    };
    const Case cases[] = {
        {"Title", [](StillLayerPixelsTest&) {}},
        {"Cook",
         [](StillLayerPixelsTest& t) {
             t.Wait(3);
             t.Click("ZUIWinCook.CGroupListGuest/#3");
             t.Wait(1);
             t.Click("ZUIWinCook.CGroupInfoGuest/BtnAccept");
             t.Wait(2);
             t.Click("ZUIWinCook.CGroupListDish/#0");
             t.Wait(1);
         }},
        {"BattleBase",
         [](StillLayerPixelsTest& t) {
             t.Wait(2);
             t.Click("ZUIWinBattle.RTransWorldMap/Objs/4,2");
             t.Wait(1);
         }},
        {"100001", [](StillLayerPixelsTest& t) { t.Wait(3); }}, // the creatures bob over a still map
    };
    for (const Case& c : cases) {
        Boot({});
        layered.Layer().SetEnabled(true);
        Start(c.scene);
        c.setUp(*this);
        const std::uint64_t reused = layered.Layer().Reuses();
        ExpectSameFrames(12, c.scene);
        EXPECT_GT(layered.Layer().Reuses(), reused) << c.scene << ": the layer was never used";
    }
}

TEST_F(StillLayerPixelsTest, ChangesUnderTheLayerShowAtOnce) {
    Start("Title");
    ExpectSameFrames(30, "settled"); // the title's fade-in, and its tints baked
    ASSERT_GT(layered.Layer().Reuses(), 0u);
    auto* label = Node("Title", "Canvas/Windows/WinTitle/Tagline").GetComponent<eng::Label>();
    ASSERT_NE(label, nullptr);
    auto* sky = Node("Title", "Canvas/Backdrop/NightSky").GetComponent<eng::Image>();
    ASSERT_NE(sky, nullptr);
    const struct {
        const char* what;
        std::function<void()> change;
        int frames;
    } changes[] = {
        {"a label's text", [&] { label->SetText(label->Text() + "！"); }, 12},
        // Same place and size: only the picture's revision tells.
        {"a label's colour", [&] { label->SetColor({1, 0.2f, 0.2f, 1}); }, 12},
        // One character for another of the same width: the same item, a new picture.
        {"a label's text at the same width",
         [&] {
             const std::string& text = label->Text();
             label->SetText(text.substr(0, text.size() - std::strlen("！")) + "？");
         },
         12},
        {"a node switched off", [&] { Node("Title", "Canvas/Backdrop/Moon").SetActive(false); }, 12},
        {"a node switched on", [&] { Node("Title", "Canvas/Backdrop/Moon").SetActive(true); }, 12},
        {"a colour fading", [&] { sky->CrossFadeColor({0.4f, 0.6f, 1, 1}, 0.2f, false); }, 30},
        {"a sprite swapped", [&] { sky->SetSprite(&E().Gfx().Atlases().GetSprite("SpriteAtlas", "panel")); }, 12},
    };
    for (const auto& c : changes) {
        const std::uint64_t reused = layered.Layer().Reuses();
        const Surface before = Shown();
        c.change();
        ExpectSameFrames(c.frames, c.what);
        EXPECT_GT(layered.Layer().Reuses(), reused) << c.what << ": the layer was not made again";
        const Surface after = Shown();
        EXPECT_GT(DifferingPixels(*before, *after), 0) << c.what << ": the change does not show";
        EXPECT_EQ(DifferingPixels(*after, *FreshlyDrawn()), 0) << c.what << ": an old texture shows";
    }
}

} // namespace
