// A level that cannot set up its battle, entered from the world map in the
// game as a window runs it: nothing stops the run, so the map must come back
// usable with the party where it was.
#include <gtest/gtest.h>

#include "app/GamePolicy.h"
#include "app/ToolComponents.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "framework/ui/ZMgrUI.h"
#include "gamecore/ZMgrData.h"
#include "gameui/battle/ZUIWinBattle.h"
#include "support/EngineFixture.h"

namespace {

// An enemy template without its creature component.
constexpr const char* kSlimeWithoutItsUnit = R"({"root": {"name": "Slime", "children": [{"name": "Inner",
    "children": [{"name": "Sprite", "components": [{"type": "SpriteRenderer", "Sprite": "enemySlime"}]}]}]}})";

// Replaces the engine of the base fixture with one built as the game builds it, on top of an
// overlay that holds the broken template. SetUp leaves the BattleBase scene loaded and settled,
// with win pointing at its battle window, so the test can begin with the player's choice of a
// cell.
class LevelSetUpFailureTest : public dktest::EngineTest {
protected:
    void SetUp() override {
        overlay.Write("Prefab/Enemy/Slime.json", kSlimeWithoutItsUnit);
        // The old engine is destroyed before its successor is built, so the two never exist side
        // by side. The overlay and the policy go into the options first because the constructor is
        // what receives them.
        engine.reset();
        eng::EngineOptions options;
        options.seed = 1;
        options.assetOverlays.push_back(overlay.Path());
        dk::ApplyGamePolicy(options);
        engine = std::make_unique<eng::Engine>(options);
        dk::RegisterProgramComponents(E());
        E().Fonts().Load(std::nullopt);
        E().Gfx().SetScreen({1280, 720});
        // The load finishes over several frames, so the engine is stepped by hand until the
        // operation reports that it is done. The error is read after that.
        auto op = E().Scenes().LoadScene("BattleBase", eng::LoadMode::Single);
        while (!op->done) E().Step();
        ASSERT_EQ(op->error, "");
        Settle();
        for (auto& root : E().Scenes().Find("BattleBase")->Roots())
            if (eng::Node* node = root->Find("WinBattle")) win = node->GetComponent<ZUIWinBattle>();
        ASSERT_NE(win, nullptr);
    }
    // Runs frames until the map is idle, 900 at most, and is used both after the first load and
    // after the failed entry. FAIL leaves this helper but not its caller, so the checks after it
    // still run.
    void Settle() {
        for (int i = 0; i < 900; ++i) {
            E().Step();
            // The first 91 steps are never accepted. Without that bound, conditions already true
            // when the wait begins would end it after one step, before a task just started had
            // shown any effect.
            if (i > 90 && ZMgrData::Ins && ZMgrData::Ins->Config && ZMgrUI::Ins->BlockDepth == 0 && !E().Scenes().HasPending())
                return;
        }
        FAIL() << "the map did not settle";
    }

    dktest::TempDir overlay;
    // Not owned: the component belongs to a node of BattleBase, so the pointer is good while that
    // scene stays loaded.
    ZUIWinBattle* win = nullptr;
};

TEST_F(LevelSetUpFailureTest, TheMapComesBackWithThePartyInPlaceAndTheMoveUnpaid) {
    ZDataPersist& persist = *ZMgrData::Ins->Persist;
    // Position and satiety are copied before the move, since persist is a reference and would show
    // any change made by the attempt.
    const Int2 start = persist.HeroWorldCell;
    const std::int32_t satiety = persist.Satiety;
    // The choice comes first because EnterWorldCell takes no cell of its own. StartTask then lets
    // the entry run across the frames that Settle steps.
    win->ChooseWorldCell({4, 2});
    win->StartTask(win->EnterWorldCell());
    Settle();

    // The two messages together lead from the level that gave up to the template and the component
    // that caused it.
    EXPECT_TRUE(log.Contains("Levels/100001.tmj: the battle cannot be set up"));
    EXPECT_TRUE(log.Contains("in Prefab/Enemy/Slime.json has no component ZUnitCreature"));
    EXPECT_EQ(persist.HeroWorldCell, start);
    EXPECT_EQ(persist.Satiety, satiety);
    EXPECT_EQ(persist.BattleData, nullptr);
    EXPECT_FALSE(E().Scenes().IsLoaded("100001")) << "the level gave up and unloaded itself";
    EXPECT_EQ(ZMgrUI::Ins->BlockDepth, 0) << "input is released";
    EXPECT_FALSE(ZMgrUI::Ins->CGroupLoading->GetNode().ActiveSelf()) << "no loading overlay is left up";

    // The map still answers: another choice shows its button.
    win->ChooseWorldCell({4, 2});
    // An active button after a second choice of the same cell shows that the failed entry left the
    // window able to respond.
    EXPECT_TRUE(win->BtnAdEnter->GetNode().ActiveSelf());
}

} // namespace
