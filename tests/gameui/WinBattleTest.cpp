// The battle window in its template, without a battle manager: the hero list
// and its bars, the world map drawn and chosen, the result panel's drops and
// the bag merge, and the return to the map.
#include <gmock/gmock.h>

#include "battle/BattleComponents.h"
#include "gamecore/CoreComponents.h"
#include "framework/FrameworkComponents.h"
#include "gameui/battle/BattleWindowComponents.h"
#include "gameui/battle/BattleWindowRules.h"
#include "gamecore/ZMgrData.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Transitions.h"
#include "framework/ui/ZMgrUI.h"
#include "support/EngineFixture.h"
#include "gameui/AdventureMap.h"
#include "gameui/battle/ZUIWinBattle.h"

namespace {

using testing::ElementsAre;

// The Managers template stands before the Canvas, and ZUIInitWin names the window to open first,
// so loading this scene is enough to bring the battle window up. SetUp writes the text to a
// temporary folder and loads it under the name WinTest.
constexpr const char* kScene = R"({ "nodes": [
  { "template": "Prefab/Managers" },
  { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "ZUIInitWin", "FirstShow": "Canvas/WinBattle" } ],
    "children": [ { "template": "Prefab/UI/WinBattle" } ] } ] })";

// SetUp leaves an open, idle battle window in win and a fresh adventure of four heroes in the
// persistent data. The adventure is filled in after the window has opened, so a test that wants to
// see its data calls the matching Refresh method first.
class WinBattleTest : public dktest::EngineTest {
protected:
    void SetUp() override {
        Boot({dir.Path()});
        dir.Write("Scenes/WinTest.json", kScene);
        // The scene and its templates name component types as text, so the registrations have to
        // come before LoadScene.
        dk::RegisterCoreComponents(E().Components());
        dk::RegisterFrameworkComponents(E().Components(), E().Behaviours());
        dk::RegisterBattleComponents(E().Components(), E().Loader());
        dk::RegisterBattleWindowComponents(E().Components());
        auto op = E().Scenes().LoadScene("WinTest");
        while (!op->done) E().Step();
        ASSERT_EQ(op->error, "");
        // The config arrives some frames after the scene. NewAdventure reads hero rows from it, so
        // waiting here comes first; 600 frames is the limit before the assertion reports it.
        for (int i = 0; i < 600 && !(ZMgrData::Ins && ZMgrData::Ins->Config); ++i) E().Step();
        ASSERT_TRUE(ZMgrData::Ins->Config);
        for (int i = 0; i < 600 && ZMgrUI::Ins->BlockDepth > 0; ++i) E().Step(); // the map slides in and the pin lands
        ASSERT_EQ(ZMgrUI::Ins->BlockDepth, 0);
        // win is a plain pointer into the loaded scene. The scene's node owns the window, so the
        // pointer is good as long as WinTest stays loaded.
        for (auto& root : E().Scenes().Find("WinTest")->Roots())
            if (root->Name() == "Canvas") win = root->Require("WinBattle").GetComponent<ZUIWinBattle>();
        ASSERT_NE(win, nullptr);
        NewAdventure();
    }

    // Fills the persistent data directly: the map from the shared helper, then heroes at the full
    // HP of their config row and with 5 SP. Tests change single values from this state.
    void NewAdventure() {
        ZDataPersist& p = *ZMgrData::Ins->Persist;
        dktest::AddAdventureMap(p);
        // The order here is the order in Heroes, so Heroes[2] is 100003, and the hero list shows
        // them by the same index.
        for (int id : {100001, 100002, 100003, 100004}) {
            auto h = std::make_shared<ZDataBCreature>();
            h->ID = id;
            h->HP = ZMgrData::Ins->Config->TbHero()[id].HPMax;
            h->SP = 5;
            h->Camp = Camp::Hero;
            p.Heroes.push_back(h);
        }
    }
    ZDataPersist& P() { return *ZMgrData::Ins->Persist; }
    eng::Node& Map() { return win->RTransWorldMap->GetNode(); }
    std::string Text(eng::Node& n, std::string_view path) { return n.Require(path).RequireComponent<eng::Label>().Text(); }

    dktest::TempDir dir;
    ZUIWinBattle* win = nullptr;
};

// Hero 1 has fallen and hero 2 is at half health, which gives an empty bar and a half one to
// measure. The list's child index equals the hero's index.
TEST_F(WinBattleTest, HeroListBarsTextAndPips) {
    P().Heroes[1]->HP = 0;
    P().Heroes[2]->HP = 40; // of 80
    P().Heroes[2]->SP = 3;
    win->RefreshHeroList(true);
    eng::Node& list = *win->TransHeroList;
    ASSERT_GE(list.ChildCount(), 4u);
    eng::Node& mage = list.Child(2).Require("Inner");
    EXPECT_EQ(Text(mage, "HPBar/Text"), "40/80");
    // The width follows HP / HPMax: 40 / 80 = 0.5 of a 73 wide bar is 36.5, and the fallen hero's
    // 0 HP below gives width 0.
    EXPECT_FLOAT_EQ(mage.Require("HPBar/Bar").RequireComponent<eng::RectTransform>().SizeDelta().x, 36.5f);
    EXPECT_FLOAT_EQ(list.Child(1).Require("Inner/HPBar/Bar").RequireComponent<eng::RectTransform>().SizeDelta().x, 0);
    // A pip's first child carries the tint. With 3 SP, pips 0 to 2 are at full brightness and the
    // ones from index 3 on at half.
    eng::Node& pips = mage.Require("SP");
    for (std::size_t k = 0; k < pips.ChildCount(); ++k)
        EXPECT_EQ(pips.Child(k).Child(0).RequireComponent<eng::Image>().GetColor().r, k < 3 ? 1.0f : 0.5f) << k;
    // With three heroes left, the fourth entry is switched off but stays a child of the list, so
    // Child(3) is still there to ask.
    P().Heroes.pop_back();
    win->RefreshHeroList(false);
    EXPECT_FALSE(list.Child(3).ActiveSelf());
}

TEST_F(WinBattleTest, AnEnemyHasNoSkillsPanelAndAnItemWithoutSkillArmsNothing) {
    // No battle manager runs here, so the test builds the battle data itself. The two toggles
    // decide by SelCreature, which the test swaps from an enemy to a hero.
    P().BattleData = std::make_shared<ZDataBattle>();
    P().BattleData->Round = 1;
    auto slime = std::make_shared<ZDataBCreature>();
    slime->ID = 400001;
    slime->Camp = Camp::Enemy;
    P().BattleData->SelCreature = slime;
    // TargetAlpha is where the fade is heading, so the result of a toggle can be read at once
    // without running frames.
    auto& skills = win->TransHeroActions->Require("Skills").RequireComponent<TransitionCanvasGroupAlpha>();
    win->TogglePanelSkills(false);
    EXPECT_EQ(skills.TargetAlpha, 0); // stays closed, no lookup error
    EXPECT_FALSE(log.Contains("tbhero"));

    // The player commands heroes only: no bag for an enemy either.
    P().ItemsInBag = {{500002, 3}, {590001, 1}}; // a plain ingredient; the one with a skill row
    // The list follows the order of ItemsInBag: entry 0 is 500002 and entry 1 is 590001. The
    // indices below depend on that.
    eng::Node& bag = win->TransHeroActions->Require("Bag");
    win->TogglePanelBag(false);
    EXPECT_EQ(bag.RequireComponent<TransitionCanvasGroupAlpha>().TargetAlpha, 0);

    // The same call that left the bag closed for the enemy opens it once a hero is selected, so
    // the creature's camp makes the difference.
    auto hero = std::make_shared<ZDataBCreature>();
    hero->ID = 100001;
    hero->Camp = Camp::Hero;
    hero->SP = 5;
    P().BattleData->SelCreature = hero;
    win->TogglePanelBag(false);
    EXPECT_EQ(bag.RequireComponent<TransitionCanvasGroupAlpha>().TargetAlpha, 1);
    eng::Node& list = bag.Require("List");
    // Lit: usable; a dimmed entry stays darker even under the pointer.
    const auto lit = [](eng::Node& entry) { return entry.RequireComponent<eng::Image>().GetColor().r > 0.75f; };
    // One channel is enough to compare brightness. Entry 0 must grow by at least 1.15 under the
    // pointer and still not pass 0.75, so its resting value can be at most about 0.65 (0.75 /
    // 1.15).
    const auto grey = [](eng::Node& entry) { return entry.RequireComponent<eng::Image>().GetColor().r; };
    EXPECT_FALSE(lit(list.Child(0)));
    EXPECT_TRUE(lit(list.Child(1)));
    // The pointer over an entry brightens it and leaving takes that back, usable or not.
    for (std::size_t i : {0u, 1u}) {
        eng::Node& entry = list.Child(i);
        // The check after Exit compares with this value exactly, so leaving has to restore the
        // resting colour itself; a brightening that is merely divided out again could miss it by
        // rounding.
        const float before = grey(entry);
        eng::PointerEventData over;
        // The event goes straight to the entry's trigger, so the entry's place on the screen and
        // what lies over it don't matter.
        entry.RequireComponent<eng::EventTrigger>().OnPointerEvent(eng::PointerEventKind::Enter, over);
        EXPECT_GE(grey(entry), before * 1.15f) << "entry " << i << " under the pointer";
        EXPECT_EQ(lit(entry), i == 1) << "entry " << i;
        entry.RequireComponent<eng::EventTrigger>().OnPointerEvent(eng::PointerEventKind::Exit, over);
        EXPECT_EQ(grey(entry), before) << "entry " << i << " left";
    }
    // Pressing an item without a skill row moves the selection mark to it but leaves ActionID at
    // 0, the value for no armed action.
    win->PressPanelEntry(0);
    EXPECT_EQ(ZMgrData::Ins->Temp->ActionID, 0); // shown, not armed
    EXPECT_TRUE(bag.Require("Sel").ActiveSelf());

    // An item costs what its skill row costs, as a skill does.
    const struct { std::int32_t sp, satiety, armed; } cases[] = {{0, 100, 0}, {1, 0, 0}, {1, 100, 590001}};
    // The first two cases each lack one resource, SP or satiety, and the third has both. The item
    // must stay unarmed if either is short; with 1 SP and 100 satiety, ActionID becomes the item's
    // own ID, 590001.
    for (const auto& c : cases) {
        hero->SP = c.sp;
        P().Satiety = c.satiety;
        // Clearing ActionID keeps an action armed by an earlier case from passing for this one.
        // The refresh is needed because the entries were tinted for the old SP and satiety.
        ZMgrData::Ins->Temp->ActionID = 0;
        win->RefreshPanelBase("Bag", false);
        EXPECT_EQ(lit(list.Child(1)), c.armed != 0) << c.sp << " SP";
        win->PressPanelEntry(1);
        EXPECT_EQ(ZMgrData::Ins->Temp->ActionID, c.armed) << c.sp << " SP, satiety " << c.satiety;
    }
}

TEST_F(WinBattleTest, TheMapDrawsFiveCellsOnceAndTheChoiceSetsTheButton) {
    win->RefreshWorldMap();
    win->RefreshWorldMap(); // redrawing reuses the cells
    eng::Node& objs = Map().Require("Objs");
    std::vector<std::string> shown;
    // Walks from the last child to the first; testing i before lowering it lets the unsigned index
    // end cleanly at 0. The expected names are in that reverse order, so the start cell 4,1 is the
    // last of the shown children. Inactive children are left out.
    for (std::size_t i = objs.ChildCount(); i-- > 0;)
        if (objs.Child(i).ActiveSelf()) shown.push_back(objs.Child(i).Name());
    EXPECT_THAT(shown, ElementsAre("4,1", "4,2", "3,3", "5,3", "4,4"));
    // Joins the names of the visible arrows in the fixed order T, LT, RT. Cell 4,1 leads straight
    // on to 4,2, which forks to 3,3 and 5,3, while 4,4 leads nowhere.
    auto arrows = [&](const char* name) {
        eng::Node& n = objs.Require(name);
        return std::string(n.Require("ArrowT").ActiveSelf() ? "T" : "") + (n.Require("ArrowLT").ActiveSelf() ? "LT" : "") +
               (n.Require("ArrowRT").ActiveSelf() ? "RT" : "");
    };
    EXPECT_EQ(arrows("4,1"), "T");
    EXPECT_EQ(arrows("4,2"), "LTRT");
    EXPECT_EQ(arrows("4,4"), "");
    EXPECT_EQ(objs.Require("4,2").RequireComponent<eng::RectTransform>().AnchoredPosition(), win->GetWorldMapAPos({4, 2}));

    eng::Node& enter = win->BtnAdEnter->GetNode();
    const struct { Int2 cell; int satiety; const char* label; float colour; } cases[] = {
        {{4, 2}, 100, "前往目标点", 1}, {{3, 3}, 100, "距离太远", 0.5f}, {{4, 1}, 100, "已在此处", 0.5f}, {{4, 2}, 9, "饱腹度过低", 0.5f}};
    // The party stands on (4, 1). The next cell can be entered, (3, 3) is two rows away, the
    // party's own cell is no goal, and 9 satiety is too little even for the near cell. The button
    // stays visible in these cases and explains the refusal by its text and half brightness.
    for (const auto& c : cases) {
        // The last case leaves satiety at 9, and the attempt to enter below relies on that.
        P().Satiety = c.satiety;
        win->ChooseWorldCell(c.cell);
        EXPECT_TRUE(enter.ActiveSelf());
        EXPECT_FALSE(win->BtnAdBack->GetNode().ActiveSelf());
        EXPECT_EQ(Text(enter, "Text"), c.label) << c.cell;
        EXPECT_EQ(enter.RequireComponent<eng::Image>().GetColor().r, c.colour) << c.cell;
        EXPECT_EQ(ZMgrData::Ins->Temp->WorldCellSel, c.cell);
    }
    // Entering with too little satiety does nothing beyond the click.
    win->ChooseWorldCell({4, 2});
    // EnterWorldCell runs as a task over several frames. After 30 of them the party, its satiety
    // and the block depth must be as before, so a refusal may not leave the input blocked.
    win->StartTask(win->EnterWorldCell());
    E().RunFrames(30);
    EXPECT_EQ(P().HeroWorldCell, (Int2{4, 1}));
    EXPECT_EQ(P().Satiety, 9);
    EXPECT_EQ(ZMgrUI::Ins->BlockDepth, 0);

    // Vec2IntMin stands for no cell. Choosing it swaps the enter button for the back button and
    // hides the selection mark.
    win->ChooseWorldCell(ZMgrData::Vec2IntMin); // the blur
    EXPECT_FALSE(enter.ActiveSelf());
    EXPECT_TRUE(win->BtnAdBack->GetNode().ActiveSelf());
    EXPECT_FALSE(win->RTransWorldCellSel->GetNode().ActiveSelf());
    EXPECT_EQ(Text(win->RTransWorldCellInfo->GetNode(), "Text"), "未选择有效格子");
}

TEST_F(WinBattleTest, PointingAtOrChoosingAMapCellWithTheKeysTellsWhatItIs) {
    win->RefreshWorldMap();
    E().RunFrames(2);
    eng::Node& objs = Map().Require("Objs");
    eng::Node& info = win->RTransWorldCellInfo->GetNode();
    win->ChooseWorldCell({4, 2});
    const std::string chosen = Text(info, "Text");
    // The expected text comes from the rules themselves, so new wording doesn't break the test.
    // The assertion after it matters: with two equal descriptions the checks below couldn't tell a
    // change from none.
    const std::string boss = BattleWindowRules::ChooseWorldCell(P(), {4, 4}).description;
    ASSERT_NE(boss, chosen);
    // Queued input is handled by the next Step, so the text can be read as soon as this returns.
    auto mouse = [&](eng::PointerInput::Type type, eng::Vec2 at) {
        E().UiEvents().QueuePointer({type, eng::kMousePointerId, false, at, {}});
        E().Step();
    };
    mouse(eng::PointerInput::Type::Move, objs.Require("4,4").RequireComponent<eng::RectTransform>().ScreenCenter());
    EXPECT_EQ(Text(info, "Text"), boss);
    mouse(eng::PointerInput::Type::Leave, {});
    EXPECT_EQ(Text(info, "Text"), chosen) << "leaving tells the chosen cell again";
    EXPECT_EQ(ZMgrData::Ins->Temp->WorldCellSel, (Int2{4, 2})) << "pointing chooses nothing";

    // Selecting a cell without pressing it works like pointing at it: its description shows until
    // the selection moves on to something that is no cell, here the back button.
    E().UiEvents().SetSelected(&objs.Require("4,4"), true);
    E().Step();
    EXPECT_EQ(Text(info, "Text"), boss);
    E().UiEvents().SetSelected(&win->BtnAdBack->GetNode(), true);
    E().Step();
    EXPECT_EQ(Text(info, "Text"), chosen);
}

TEST_F(WinBattleTest, AMapWithoutItsStartDrawsNothingAndWarns) {
    P().WorldMap.Remove({4, 1});
    // With (4, 1) removed and this cell turned into an enemy, the drawing finds no start to begin
    // from. It must hide the cells and log a warning rather than draw half a map.
    P().WorldMap.Find({4, 2})->CType = ZEnumWorldCellType::Enemy;
    win->RefreshWorldMap();
    eng::Node& objs = Map().Require("Objs");
    for (std::size_t i = 0; i < objs.ChildCount(); ++i) EXPECT_FALSE(objs.Child(i).ActiveSelf());
    EXPECT_TRUE(log.Contains("(0, 0)"));
    // The chosen cell itself still exists, but reach is judged from the party's cell, so the
    // choice counts as invalid.
    win->ChooseWorldCell({4, 2}); // the party's cell (4, 1) is gone
    EXPECT_EQ(Text(win->BtnAdEnter->GetNode(), "Text"), "未选择有效格子");
    EXPECT_TRUE(log.Contains("(4, 1)"));
}

TEST_F(WinBattleTest, TheResultPanelPopsTheDropsInAndMergesThem) {
    P().BattleData = std::make_shared<ZDataBattle>();
    // The bag covers the merge cases: a stack the drops add to (4 + 1 = 5, in its old place) and
    // an empty stack, which is gone afterwards. Drops the bag doesn't hold are appended in drop
    // order, 500003 before 500002.
    P().ItemsInBag = {{500007, 4}, {500005, 0}};
    P().DropItems = {{500003, 2}, {500007, 1}, {500002, 1}};
    win->StartTask(win->BattleOver());
    E().RunFrames(2);
    // The input is blocked while the panel and the drops move in, and the block must be gone again
    // at the end.
    EXPECT_GT(ZMgrUI::Ins->BlockDepth, 0);
    eng::Node& list = win->CGroupWinPanel->GetNode().Require("Inner/ItemList");
    E().RunFrames(18); // the panel has slid in; the first drop starts now, the others TD/3 apart
    auto alpha = [&](int i) { return list.Child(i).RequireComponent<eng::CanvasGroup>().Alpha(); };
    // Four frames are enough for the first drop to begin its fade but not for the third, which
    // waits two of the TD/3 steps.
    E().RunFrames(4);
    EXPECT_GT(alpha(0), 0);
    EXPECT_EQ(alpha(2), 0);
    E().RunFrames(60);
    EXPECT_EQ(Text(list.Child(0), "Inner/Num"), "2");
    EXPECT_EQ(Text(win->CGroupWinPanel->GetNode(), "Inner/Title"), "胜利");
    EXPECT_THAT(P().ItemsInBag, ElementsAre(ItemStack{500007, 5}, ItemStack{500003, 2}, ItemStack{500002, 1}));
    EXPECT_TRUE(P().DropItems.empty());
    EXPECT_EQ(ZMgrUI::Ins->BlockDepth, 0);
}

TEST_F(WinBattleTest, TheReturnRevivesTheFallenAndAWipedOutPartyGoesBack) {
    P().BattleData = std::make_shared<ZDataBattle>();
    P().HeroWorldCellOld = {4, 1};
    P().HeroWorldCell = {4, 2};
    // With the whole party at 0 HP this counts as a defeat, so the party returns to
    // HeroWorldCellOld. The single SP of hero 0 shows that the return also refills SP to 5.
    for (auto& h : P().Heroes) h->HP = 0;
    P().Heroes[0]->SP = 1;
    win->StartTask(win->BackToWorldMap());
    E().RunFrames(90);
    EXPECT_EQ(P().BattleData, nullptr);
    EXPECT_EQ(P().HeroWorldCell, (Int2{4, 1}));
    for (auto& h : P().Heroes) {
        EXPECT_EQ(h->HP, 1);
        EXPECT_EQ(h->SP, 5);
    }
    EXPECT_EQ(win->RTransPin->AnchoredPosition(), win->GetWorldMapAPos({4, 1}));
    EXPECT_EQ(ZMgrUI::Ins->BlockDepth, 0);
    EXPECT_EQ(Text(*win->TransSatiety, "Text"), "100%");

    // A victory with one fallen hero: only that one stands up with 1 HP; the party stays.
    P().BattleData = std::make_shared<ZDataBattle>();
    P().HeroWorldCell = {4, 2};
    // 30 HP must come out as 30: the return lifts the fallen to 1 HP and doesn't heal the others.
    // As (4, 1) was set as the old cell above, a wrong retreat would show in HeroWorldCell.
    for (auto& h : P().Heroes) h->HP = 30;
    P().Heroes[2]->HP = 0;
    win->StartTask(win->BackToWorldMap());
    E().RunFrames(90);
    EXPECT_EQ(P().HeroWorldCell, (Int2{4, 2}));
    EXPECT_EQ(P().Heroes[2]->HP, 1);
    EXPECT_EQ(P().Heroes[0]->HP, 30);
    EXPECT_EQ(ZMgrUI::Ins->BlockDepth, 0);
}

} // namespace
