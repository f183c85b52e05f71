// Frames that start from the renderer's still layer show the same pixels as
// frames drawn whole: on the game's screens, and through changes to what the
// layer holds (a label's text and colour, a node switched off, a colour
// fading, a sprite swapped). Both renderers draw the same draw list each frame.
#include <gmock/gmock.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/NodePath.h"
#include "app/ToolComponents.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlases.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/EngineFixture.h"

namespace {

constexpr eng::ScreenSize kScreen{640, 360};

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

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
    // Steps and draws `frames` frames on both renderers, comparing each.
    void ExpectSameFrames(int frames, const std::string& what) {
        for (int f = 0; f < frames; ++f) {
            E().Step();
            layered.DrawFrame(E().Gfx());
            whole.Draw(layered.LastFrame());
            const Surface a(eng::ReadPixels(layeredTarget.Renderer()), SDL_FreeSurface);
            const Surface b(eng::ReadPixels(wholeTarget.Renderer()), SDL_FreeSurface);
            int differ = 0;
            for (int y = 0; y < a->h; ++y)
                for (int x = 0; x < a->w; ++x) {
                    const auto pa = static_cast<const std::uint32_t*>(a->pixels)[y * a->pitch / 4 + x];
                    const auto pb = static_cast<const std::uint32_t*>(b->pixels)[y * b->pitch / 4 + x];
                    differ += (pa & 0xFFFFFF) != (pb & 0xFFFFFF);
                }
            ASSERT_EQ(differ, 0) << what << ": pixels differ in frame " << f;
        }
    }
    eng::Node& Node(const std::string& scene, const std::string& path) {
        eng::Node* node = E().Scenes().Find(scene)->Find(path);
        if (!node) throw std::runtime_error("no node " + path);
        return *node;
    }

    eng::HeadlessTarget layeredTarget{kScreen}, wholeTarget{kScreen};
    eng::Renderer layered{layeredTarget.Renderer()}, whole{wholeTarget.Renderer()};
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
    ExpectSameFrames(8, "settled");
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
        {"a node switched off", [&] { Node("Title", "Canvas/Backdrop/Moon").SetActive(false); }, 12},
        {"a node switched on", [&] { Node("Title", "Canvas/Backdrop/Moon").SetActive(true); }, 12},
        {"a colour fading", [&] { sky->CrossFadeColor({0.4f, 0.6f, 1, 1}, 0.2f, false); }, 20},
        {"a sprite swapped", [&] { sky->SetSprite(&E().Gfx().Atlases().GetSprite("SpriteAtlas", "panel")); }, 12},
    };
    for (const auto& c : changes) {
        const std::uint64_t reused = layered.Layer().Reuses();
        c.change();
        ExpectSameFrames(c.frames, c.what);
        EXPECT_GT(layered.Layer().Reuses(), reused) << c.what << ": the layer was not made again";
    }
}

} // namespace
