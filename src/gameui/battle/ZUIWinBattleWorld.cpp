// The adventure face: the world map with the party's pin, choosing and
// entering a cell; and the end of a battle: the result panel with the drops
// and the way back to the map.
#include <vector>

#include "battle/BattleSetUp.h"
#include "battle/Drops.h"
#include "battle/SkillEffects.h"
#include "battle/WorldMap.h"
#include "gamecore/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/Instantiate.h"
#include "engine/task/Scheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/EnumExtension.h"
#include "framework/ZEStruct.h"
#include "framework/ZHelperFades.h"
#include "framework/ZMgrEvent.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/battle/BattleWindowRules.h"
#include "gameui/battle/BattleWindowShared.h"
#include "gameui/battle/ZUIWinBattle.h"
#include "gameui/common/Toast.h"

using namespace BattleWindowShared;

namespace {

eng::TweenHandle TweenAnchored(eng::RectTransform& rect, eng::Vec2 end, float duration) {
    return ZHelper::TweenAnchored(rect, end, duration, rect);
}

// Axis 0 moves x and leaves y alone; any other value moves y.
eng::TweenHandle TweenAnchoredAxis(eng::RectTransform& rect, int axis, float end, float duration) {
    return axis == 0 ? ZHelper::TweenAnchoredX(rect, end, duration, rect) : ZHelper::TweenAnchoredY(rect, end, duration, rect);
}

// Becomes the name of the cell's node, for example "3,-1". ShowFocusedDetail splits that name at
// the comma and parses both halves back into a cell, so the format must stay in step with it.
std::string CellName(Int2 c) { return std::to_string(c.x) + "," + std::to_string(c.y); }

float TD() { return ZHelper::TweenDuration(); }

} // namespace

// Positions count from the grid's first child, or from zero when the grid has none, so the map
// cells, the selection marker and the pin all share one origin.
eng::Vec2 ZUIWinBattle::GetWorldMapAPos(Int2 cell) const {
    const eng::GridLayout& grid = *GLayoutWoldMapRef;
    const eng::RectTransform* first = grid.FirstChild();
    const eng::Vec2 p0 = first ? first->AnchoredPosition() : eng::Vec2{};
    return BattleWindowRules::WorldMapAPos(p0, grid.CellSize(), grid.Spacing(), cell);
}

// Lays the walk's cells over the existing nodes: all are hidden first, then as many as needed are
// filled and shown again, so a shorter map leaves no old cells visible.
void ZUIWinBattle::RefreshWorldMap() {
    eng::Node& objs = RTransWorldMap->GetNode().Require("Objs");
    const WorldCellMap& map = Persist().WorldMap;
    const Int2 start = WorldMapStart(map);
    if (!map.Contains(start)) eng::Log::Warning("world map: the walk starts at " + ToString(start) + ", which is not a cell of the map");
    for (std::size_t i = 0; i < objs.ChildCount(); ++i) objs.Child(i).SetActive(false);
    const std::vector<Int2> cells = WorldMapWalk(map);
    const eng::Ref<ZUIWinBattle> self(this);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        // Find is dereferenced unchecked, which relies on WorldMapWalk returning only cells that
        // the map holds.
        const ZDataWorldCell& c = *map.Find(cells[k]);
        // Cells fill the children from the last one backwards, and a clone goes in at index 0 so
        // that the cells already placed keep their distance from the end. With three children, k =
        // 0, 1, 2 take indices 2, 1, 0; for k = 3 the clone makes four, the earlier cells move to
        // 3, 2, 1, and the new one gets index 0.
        if (objs.ChildCount() <= k) eng::Instantiate(objs.Child(0), &objs).SetSiblingIndex(0);
        eng::Node& node = objs.Child(objs.ChildCount() - 1 - k);
        node.SetName(CellName(c.Cell));
        auto& button = node.RequireComponent<eng::Button>();
        // The keys start on a cell the party can go to.
        button.SetFirstSelected(BattleWindowRules::ChooseWorldCell(Persist(), c.Cell).enterable);
        // Nodes are reused from one refresh to the next, so without this a click would also run
        // the listeners of the cell the node stood for before.
        button.OnClick().RemoveAllListeners();
        button.OnClick().AddListener([self, at = c.Cell] {
            if (self) self->ChooseWorldCell(at);
        });
        // Pointing at a cell tells what it is, as choosing it does; leaving tells the chosen one again.
        auto& hover = node.RequireComponent<eng::EventTrigger>();
        // Cleared for the same reason as the click listeners: a reused node must not describe its
        // former cell.
        hover.Clear();
        hover.Add(eng::PointerEventKind::Enter, [self, at = c.Cell](const eng::PointerEventData&) {
            if (self) self->DescribeWorldCell(at);
        });
        hover.Add(eng::PointerEventKind::Exit, [self](const eng::PointerEventData&) {
            if (self) self->DescribeWorldCell(Temp().WorldCellSel);
        });
        node.RequireComponent<eng::RectTransform>().SetAnchoredPosition(GetWorldMapAPos(c.Cell));
        node.RequireComponent<eng::Image>().SetSprite(&AtlasSprite(EnumExtension::GetDes(c.CType)));
        const BattleWindowRules::WorldCellArrows arrows = BattleWindowRules::ArrowsOf(c);
        node.Require("ArrowT").SetActive(arrows.up);
        node.Require("ArrowLT").SetActive(arrows.upLeft);
        node.Require("ArrowRT").SetActive(arrows.upRight);
        node.SetActive(true);
    }
}

// Makes a cell the selection, or clears the selection when the cell is not on the map.
// BackToWorldMap passes Vec2IntMin for exactly that. The Enter and Back buttons swap places, so
// one of the two shows at a time.
void ZUIWinBattle::ChooseWorldCell(Int2 cell) {
    ZDataPersist& persist = Persist();
    const BattleWindowRules::WorldCellChoice choice = BattleWindowRules::ChooseWorldCell(persist, cell);
    RTransWorldCellSel->SetAnchoredPosition(GetWorldMapAPos(cell));
    eng::Node& marker = RTransWorldCellSel->GetNode();
    if (choice.onMap) {
        Sound("click");
        Temp().WorldCellSel = cell;
        marker.SetActive(true);
        if (choice.partyCellMissing)
            eng::Log::Warning("world map: the party stands on " + ToString(persist.HeroWorldCell) + ", which is not a cell of the map");
        BtnAdBack->GetNode().SetActive(false);
        BtnAdEnter->GetNode().SetActive(true);
        eng::Node& enter = BtnAdEnter->GetNode();
        // A cell that can't be entered only dims the button to half brightness. It stays active,
        // because pressing it is how EnterWorldCell gets to show the refusal.
        const float c = choice.enterable ? 1.0f : 0.5f;
        enter.RequireComponent<eng::Image>().SetColor({c, c, c, 1});
        enter.Require("Text").RequireComponent<eng::Label>().SetText(choice.buttonLabel);
    } else {
        Sound("cancel");
        Temp().WorldCellSel = ZMgrData::Vec2IntMin;
        BtnAdBack->GetNode().SetActive(true);
        BtnAdEnter->GetNode().SetActive(false);
        marker.SetActive(false);
    }
    DescribeWorldCell(cell);
}

// Writes only the text and leaves Temp().WorldCellSel alone, so pointing at cells doesn't change
// the choice, and leaving one can bring back the chosen cell's text.
void ZUIWinBattle::DescribeWorldCell(Int2 cell) {
    const std::string text = BattleWindowRules::ChooseWorldCell(Persist(), cell).description;
    RTransWorldCellInfo->GetNode().Require("Text").RequireComponent<eng::Label>().SetText(text);
}

// Moves the party first, then loads the cell's scene beside this one and waits for its battle.
// Only then is the move paid and the battle face shown; if either the load or the set-up fails,
// the party goes back to where it was.
eng::Task<void> ZUIWinBattle::EnterWorldCell() {
    ZDataPersist& persist = Persist();
    const Int2 target = Temp().WorldCellSel;
    if (!CanEnterWorldCell(persist, target)) {
        // The grey button says why, with its own sound instead of the click.
        Toast::Show(BattleWindowRules::ChooseWorldCell(persist, target).refusal);
        co_return;
    }
    Sound("click");
    // Both the current and the previous cell are kept, since the failure path below has to restore
    // the pair.
    const Int2 oldCell = persist.HeroWorldCell, olderCell = persist.HeroWorldCellOld;
    MoveParty(persist, target);
    // Taken only after the refusal check, so a refused press never blocks the input. Both ways out
    // below release it.
    auto block = ZMgrUI::Ins->HoldBlock();
    enteringCell_ = true;
    // The destructor clears enteringCell_ on either co_return and also when an exception leaves
    // the coroutine, so the flag can't stay set.
    struct Entering {
        bool& flag;
        ~Entering() { flag = false; }
    } entering{enteringCell_};
    // The pin goes to persist.HeroWorldCell, which is why the party has to move before this call.
    co_await MoveWorldPin();

    const std::string scene = std::to_string(persist.WorldMap.Find(target)->BindScene);
    auto load = eng::Engine::Current().Scenes().LoadScene(scene, eng::LoadMode::Additive);
    // op is a plain pointer for the lambda to copy; load owns the operation and stays in the
    // coroutine's frame through the waits.
    eng::SceneOperation* op = load.get();
    co_await eng::WaitUntil([op] { return op->done; });
    // The level sets its battle up over the next frames, or gives up and unloads itself.
    if (op->error.empty())
        co_await eng::WaitUntil([] {
            const ZDataPersist& p = *ZMgrData::Ins->Persist;
            // A null BattleData ends the wait just as a started round does, so the level must have
            // created its data by the time this is first checked, or the entry counts as failed.
            return !p.BattleData || p.BattleData->Round > 0;
        });
    if (!op->error.empty() || !persist.BattleData) {
        // The scene manager or the level logged why; the move is not paid and the party stays.
        persist.HeroWorldCell = oldCell;
        persist.HeroWorldCellOld = olderCell;
        // With the old cells restored, the same call now walks the pin back.
        co_await MoveWorldPin();
        block->Release();
        co_return;
    }
    // Paid before the event goes out, so listeners that read the party's state see it after the
    // cost.
    PayWorldMove(persist);
    ZMgrEvent::Ins->Dispatch(ZEStruct::RefreshBBase{});

    co_await eng::WaitSeconds(TD() / 3);
    ZHelper::FadeOutCGroup(CGroupAdventure);
    ZHelper::FadeInCGroup(CGroupBattle, false);
    Sound("move");
    // Slides the map down to y = -355; BackToWorldMap brings it back to -16.
    co_await TweenAnchoredAxis(*RTransWorldMap, 1, -355, TD());
    block->Release();
}

// Slides the pin to the party's current cell while its body makes one hop, and finishes when the
// slide does.
eng::Task<void> ZUIWinBattle::MoveWorldPin() {
    eng::RectTransform& pin = *RTransPin;
    // Finishes a move still under way, so the new one starts from that move's end position and not
    // from halfway.
    eng::Tweens().CompleteByTarget(pin);
    auto& body = pin.GetNode().Require("Inner/Body").RequireComponent<eng::RectTransform>();
    // Two yoyo loops of half the duration go up to 10 and back: at a duration of 0.4 that is 0.2
    // up and 0.2 down, landing as the slide ends. The hop is filed under the pin, so
    // CompleteByTarget(pin) above ends it along with the slide.
    TweenAnchoredAxis(body, 1, 10, TD() * 0.5f).SetLoops(2, eng::LoopType::Yoyo).SetTarget(pin);
    eng::Tweens().DelayedCall(0.15f, [] { Sound("board"); }, true);
    co_await TweenAnchored(pin, GetWorldMapAPos(Persist().HeroWorldCell), TD());
}

eng::Task<void> ZUIWinBattle::BattleOver() {
    auto block = ZMgrUI::Ins->HoldBlock();
    ZHelper::FadeOutCGroup(CGroupBattle);
    eng::Node& inner = CGroupWinPanel->GetNode().Require("Inner");
    auto& innerRect = inner.RequireComponent<eng::RectTransform>();
    // Placed off to the left before the panel fades in, so that the slide to x = 0 below has
    // somewhere to start.
    innerRect.SetAnchoredPosition({-360, 0});
    eng::Node& list = inner.Require("ItemList");
    for (std::size_t i = 0; i < list.ChildCount(); ++i) list.Child(i).SetActive(false);
    ZDataPersist& persist = Persist();
    // Without battle data there is nothing to judge, and the result counts as a victory.
    const BattleOutcome outcome = persist.BattleData ? Outcome(persist.BattleData->MapData, persist.Heroes) : BattleOutcome::Victory;
    inner.Require("Title").RequireComponent<eng::Label>().SetText(BattleWindowRules::ResultTitle(outcome));
    // Counts a win only when the party stands on a boss cell. The limit stops the counter at
    // INT32_MAX, as one more step would overflow a signed integer.
    if (const ZDataWorldCell* here = persist.WorldMap.Find(persist.HeroWorldCell);
        outcome == BattleOutcome::Victory && here && here->CType == ZEnumWorldCellType::EnemyBoss &&
        persist.BossesDefeated < INT32_MAX)
        ++persist.BossesDefeated;

    ZHelper::FadeInCGroup(CGroupWinPanel, false);
    co_await TweenAnchoredAxis(innerRect, 0, 0, TD());

    std::vector<eng::TweenHandle> fades;
    for (std::size_t i = 0; i < persist.DropItems.size(); ++i) {
        // Entry 0 is both the first drop and the template for the rest, so drop i uses child i.
        // Icon, count and scale are set anew on each entry, whatever the clone or an earlier
        // battle left there.
        const ItemStack drop = persist.DropItems[i];
        while (list.ChildCount() <= i) eng::Instantiate(list.Child(0), &list);
        eng::Node& e = list.Child(i);
        e.Require("Inner/Icon").RequireComponent<eng::Image>().SetSprite(&AtlasSprite(Config().TbItems()[drop.Item].Icon));
        e.Require("Inner/Num").RequireComponent<eng::Label>().SetText(std::to_string(drop.Count));
        const float delay = BattleWindowRules::DropPopInDelay(static_cast<int>(i), TD());
        // Each entry shrinks from double size to normal while it fades in, both after the same
        // delay, which depends on its index.
        e.SetLocalScale({2, 2, 2});
        eng::TweenLocalScale(e, {1, 1, 1}, TD()).SetDelay(delay);
        eng::TweenHandle fade = ZHelper::FadeInCGroup(e.GetComponent<eng::CanvasGroup>(), false);
        fade.SetDelay(delay);
        fades.push_back(fade);
    }
    // Awaited only after all have been started, so the fades overlap; waiting inside the loop
    // would play them one after another.
    for (const eng::TweenHandle& fade : fades) co_await fade;

    // The entries above are built from DropItems, so the merge into the bag comes after them.
    MergeDropsIntoBag(persist.ItemsInBag, persist.DropItems);
    block->Release();
}

// Fades from the result panel to the map, unloads the battle's scene, and only then settles the
// party's state.
eng::Task<void> ZUIWinBattle::BackToWorldMap() {
    auto block = ZMgrUI::Ins->HoldBlock();
    ChooseWorldCell(ZMgrData::Vec2IntMin);
    Sound("move");
    ZHelper::FadeOutCGroup(CGroupWinPanel);
    ZHelper::FadeInCGroup(RTransPin->GetNode().GetComponent<eng::CanvasGroup>(), false);
    RefreshWorldMap();
    TweenAnchoredAxis(*RTransWorldMap, 1, -16, TD());
    co_await ZHelper::FadeInCGroup(CGroupAdventure, false);

    ZDataPersist& persist = Persist();
    // The scene to unload is found through the party's cell, so this has to run before
    // SettlePartyAfterBattle, which may send the party back to another cell.
    if (const ZDataWorldCell* here = persist.WorldMap.Find(persist.HeroWorldCell)) {
        const std::string scene = std::to_string(here->BindScene);
        eng::SceneManager& scenes = eng::Engine::Current().Scenes();
        // The scene may already be gone, in which case there is nothing to wait for.
        if (scenes.IsLoaded(scene)) {
            auto unload = scenes.UnloadScene(scene);
            eng::SceneOperation* op = unload.get();
            co_await eng::WaitUntil([op] { return op->done; });
        }
    }
    const bool retreated = SettlePartyAfterBattle(persist);
    ZMgrEvent::Ins->Dispatch(ZEStruct::RefreshBBase{});
    // The pin needs to move only when settling has changed the party's cell.
    if (retreated) co_await MoveWorldPin();
    block->Release();
}
