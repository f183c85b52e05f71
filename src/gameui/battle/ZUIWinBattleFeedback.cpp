// What the battle does, drawn on the battle face: satiety, money and the hero
// list; the round banner; round and quest displays; the enemy panel; HP bars
// under creatures and rising numbers of damage and healing.
#include "battle/BattleChoices.h"
#include "battle/BattleRounds.h"
#include "battle/ZMgrBattle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/serial/Instantiate.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/TileMap.h"
#include "framework/ZEStruct.h"
#include "framework/ZHelperFades.h"
#include "framework/ZHelperNodes.h"
#include "framework/ZMgrEvent.h"
#include "framework/ui/Transitions.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/battle/BattleWindowRules.h"
#include "gameui/battle/BattleWindowShared.h"
#include "gameui/battle/ZUIWinBattle.h"

using namespace BattleWindowShared;

namespace {

eng::Label& TextOf(eng::Node& node) { return node.Require("Text").RequireComponent<eng::Label>(); }

// Only x is animated. The setter reads y afresh at each step, so the height the caller gave the
// rect is kept.
eng::TweenHandle TweenAnchoredX(eng::RectTransform& rect, float x, float duration) {
    eng::Ref<eng::RectTransform> r(&rect);
    return eng::Tweens()
        .To<float>([r] { return r->AnchoredPosition().x; },
                   [r](float v) { r->SetAnchoredPosition({v, r->AnchoredPosition().y}); }, x, duration)
        .SetTarget(rect);
}

} // namespace

// Portraits are set again as well, so this also suits a first fill or a changed party.
void ZUIWinBattle::RefreshBaseInfo() {
    RefreshHeroList(true);
    const ZDataPersist& persist = Persist();
    eng::Label& satiety = TextOf(*TransSatiety);
    satiety.SetColor(BattleWindowRules::SatietyColor(persist.Satiety));
    satiety.SetText(BattleWindowRules::SatietyText(persist.Satiety));
    TextOf(*TransMoney).SetText(std::to_string(persist.Money));
}

eng::Task<void> ZUIWinBattle::ShowRoundBanner() {
    // A level started on its own (not entered from the map) still gets the battle face.
    if (!enteringCell_ && !CGroupBattle->GetNode().ActiveSelf()) {
        ZHelper::FadeOutCGroup(CGroupAdventure);
        ZHelper::FadeInCGroup(CGroupBattle, false);
    }
    ZMgrEvent::Ins->Dispatch(ZEStruct::RefreshBBase{});
    RefreshRound();
    RefreshQuest();
    ZMgrUI& ui = *ZMgrUI::Ins;
    auto block = ui.HoldBlock(); // released by the sequence's end, or with it if it dies
    // Without battle data this is false and the enemy banner is used.
    const bool heroRound = Persist().BattleData && IsHeroRound(Persist().BattleData->Round);
    eng::Node& banner = GetNode().Require(heroRound ? "RoundHero" : "RoundEnemy");
    auto& group = banner.RequireComponent<eng::CanvasGroup>();
    auto& bar = banner.Require("Bar").RequireComponent<eng::RectTransform>();
    // The bar enters from 700 on the right, rests at 0 and leaves to -700. Position and alpha are
    // reset here because the previous run left the bar at -700 and the group transparent.
    bar.SetAnchoredPosition({700, 41});
    group.SetAlpha(0);
    banner.SetActive(true);
    Sound("table");
    const float td = ui.TweenDuration;
    const eng::Ref<eng::Node> node(&banner);
    eng::SequenceHandle seq = eng::Tweens().Sequence();
    // Each Join runs alongside the Append before it, so fade and slide share one step. With a
    // TweenDuration of 0.3 the banner takes 0.3 in, 1 at rest and 0.3 out, 1.6 seconds in all.
    seq.Append(ZHelper::TweenGroupAlpha(group, 1, td))
        .Join(TweenAnchoredX(bar, 0, td))
        .AppendInterval(1)
        .AppendCallback([] { Sound("table"); })
        .Append(ZHelper::TweenGroupAlpha(group, 0, td))
        .Join(TweenAnchoredX(bar, -700, td))
        .OnComplete([node, block] {
            if (node) node->SetActive(false);
            block->Release();
        });
    // A caller that awaits this task goes on only after the banner has gone, so the round's first
    // action is not hidden behind it.
    co_await seq;
}

void ZUIWinBattle::RefreshRound() {
    const std::shared_ptr<ZDataBattle>& battle = Persist().BattleData;
    // Without a battle the last text is left standing.
    if (!battle) return;
    TextOf(*TransRound).SetText(BattleWindowRules::RoundText(battle->Round, battle->RoundLimit));
}

void ZUIWinBattle::RefreshQuest() {
    eng::Node& list = *TransQuests;
    const std::shared_ptr<ZDataBattle>& battle = Persist().BattleData;
    // No battle counts as no quests, so the loop at the end hides every entry, the template
    // included.
    const std::size_t count = battle ? battle->Quests.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const cfg::BattleQuest& q = Config().TbBattleQuest()[battle->Quests[i]];
        while (list.ChildCount() <= i) eng::Instantiate(list.Child(0), &list);
        eng::Node& entry = list.Child(i);
        entry.SetActive(true);
        entry.RequireComponent<eng::Label>().SetText(q.Description);
        entry.Require("Checker/Mark").SetActive(q.CompleteCon.empty());
    }
    // Entries left from a battle with more quests are hidden and kept for reuse.
    for (std::size_t i = count; i < list.ChildCount(); ++i) list.Child(i).SetActive(false);
}

// Quest conditions have no format yet; nothing calls this.
bool ZUIWinBattle::CheckQuestCon(const std::vector<std::string>&) const { return false; }

// Null fades the panel out and leaves its old text in place, so the words do not vanish before the
// panel does. Any other creature must have a row in the enemy table, because its name is looked up
// there by ID.
void ZUIWinBattle::RefreshEnemyInfo(const ZCreatureRef& battleCreature) {
    TransitionCanvasGroupAlpha& panel = *TransitionEnemyInfo;
    if (!battleCreature) {
        panel.SetAlpha(0, false);
        return;
    }
    eng::Node& node = panel.GetNode();
    node.Require("Name").RequireComponent<eng::Label>().SetText(Config().TbEnemy()[battleCreature->ID].Name);
    node.Require("HP").RequireComponent<eng::Label>().SetText(std::to_string(battleCreature->HP));
    panel.SetAlpha(1, false);
}

// Goes from world to screen through the main camera, then from screen into the container's own
// space. The result holds for the camera's present view only, so positions must be computed again
// once the camera moves.
eng::Vec2 ZUIWinBattle::WorldToLocal(eng::RectTransform& container, eng::Vec3 world) const {
    const eng::Camera* cam = eng::Camera::Main();
    // Without a main camera the result is (0, 0), the container's local origin.
    if (!cam) return {};
    const eng::Vec3 screen = cam->WorldToScreenPoint(world);
    eng::Vec2 local{};
    container.ScreenPointToLocal({screen.x, screen.y}, local);
    return local;
}

// Creates the creature's bar on first use and afterwards moves and refills the same one. Call it
// after a change of cell as well as of HP, since nothing here makes the bar follow the creature.
void ZUIWinBattle::HPBarRefresh(const ZCreatureRef& c) {
    eng::TileMap* map = Walkable();
    if (!c || !map || !ZMgrBattle::Ins) return;
    eng::Vec3 anchor = ZMgrBattle::Ins->CellCenter(c->Cell, false);
    // Shifted down in world units before projection: with a cell height of 1 and a centre at y = 3
    // the anchor is 2.5, the cell's lower edge, at whatever zoom the camera has.
    anchor.y -= map->CellSize().y * 0.5f;
    eng::RectTransform& container = *RTransBattleHP;
    const eng::Vec2 local = WorldToLocal(container, anchor);
    const std::string name = std::to_string(c->GUID);
    // Bars are found by GUID, not by ID, so two enemies of the same kind keep separate bars.
    eng::Node* bar = container.GetNode().FindChild(name);
    if (!bar) {
        bar = &eng::Instantiate(container.GetNode().Child(0), &container.GetNode());
        bar->SetName(name);
    }
    bar->RequireComponent<eng::RectTransform>().SetAnchoredPosition(local);
    const std::int32_t max = HPMaxOf(*c, Config());
    // The maximum is looked up on each call, and only the width of the fill changes; its height
    // stays 4.
    bar->Child(0).RequireComponent<eng::RectTransform>().SetSizeDelta({BattleWindowRules::CreatureHPFillWidth(c->HP, max), 4});
    bar->SetActive(true);
}

// The bar is destroyed, not hidden, so a later HPBarRefresh for the same creature builds a new
// one. A creature without a bar is simply ignored.
void ZUIWinBattle::HPBarHide(const ZCreatureRef& c) {
    if (!c) return;
    if (eng::Node* bar = RTransBattleHP->GetNode().FindChild(std::to_string(c->GUID))) ZHelper::Destroy(*bar);
}

// Each call gets its own copy of the template, which destroys itself when its rise ends, so
// callers need not keep or clean up anything.
void ZUIWinBattle::FloatingNumShow(Int3 cell, std::int32_t num) {
    if (!ZMgrBattle::Ins || !Walkable()) return;
    eng::RectTransform& container = *RTransBattleNum;
    eng::Node& n = eng::Instantiate(container.GetNode().Child(0), &container.GetNode());
    auto& rect = n.RequireComponent<eng::RectTransform>();
    // The cell is projected once, at the start; the number then rises in the container's space.
    rect.SetAnchoredPosition(WorldToLocal(container, ZMgrBattle::Ins->CellCenter(cell, false)));
    eng::Label& text = TextOf(n);
    text.SetText(std::to_string(num));
    text.SetColor(BattleWindowRules::FloatingNumColor(num));
    n.SetActive(true);
    const eng::Ref<eng::RectTransform> r(&rect);
    const eng::Ref<eng::Node> node(&n);
    // SetRelative makes 20 a distance rather than a destination: a number starting at y = 35 ends
    // at 55. Without it, all numbers would drift to the same height.
    eng::Tweens()
        .To<float>([r] { return r->AnchoredPosition().y; }, [r](float v) { r->SetAnchoredPosition({r->AnchoredPosition().x, v}); },
                   20, ZMgrUI::Ins->TweenDuration)
        .SetRelative()
        .SetTarget(rect)
        .OnComplete([node] {
            if (node) ZHelper::Destroy(*node);
        });
}
