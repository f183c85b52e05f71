// The hero list on the left and the action area of the selected creature:
// its skills and the party's bag, with details while an entry is held.
#include "battle/ActionRules.h"
#include "battle/BattleChoices.h"
#include "battle/BattleRounds.h"
#include "battle/ZMgrBattle.h"
#include "engine/scene/Node.h"
#include "engine/serial/Instantiate.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ZHelperFades.h"
#include "framework/ui/Transitions.h"
#include "gameui/battle/BattleWindowRules.h"
#include "gameui/battle/BattleWindowShared.h"
#include "gameui/battle/ZUIWinBattle.h"
#include "gameui/common/Toast.h"

using namespace BattleWindowShared;

namespace {

// An entry's grey level: one that cannot be used now is dimmed; the pointer over
// an entry brightens it by a step an eye sees at once (1.3:1 or more).
eng::Color4 EntryTint(bool usable, bool hovered) {
    // The hovered grey of an unusable entry (0.65) stays below the idle grey of a usable one
    // (0.83), so pointing at an entry that cannot be used does not make it look ready.
    const float c = usable ? (hovered ? 1.0f : 0.83f) : (hovered ? 0.65f : 0.5f);
    return {c, c, c, 1};
}

// Child i of a list whose child 0 is the template, made on demand.
eng::Node& ListEntry(eng::Node& list, std::size_t i) {
    while (list.ChildCount() <= i) eng::Instantiate(list.Child(0), &list);
    // A list with one child asked for i = 2 has gained two copies by now. Child 0 is both the
    // template and the first entry, so the list needs at least that one child. Copies are kept and
    // reused by later refreshes, so callers must overwrite whatever an entry still shows.
    return list.Child(i);
}

// Surplus entries are hidden, not destroyed. A count of 0 hides the template as well, which is why
// callers activate each entry they fill.
void HideFrom(eng::Node& list, std::size_t count) {
    for (std::size_t i = count; i < list.ChildCount(); ++i) list.Child(i).SetActive(false);
}

eng::Label& LabelAt(eng::Node& node, std::string_view path) { return node.Require(path).RequireComponent<eng::Label>(); }

// Accepts null. It tests the ID against the hero table and says nothing about the side the
// creature fights on, so ShowHeroAction checks the camp as well.
bool IsHeroRow(const ZCreatureRef& c) { return c && Config().TbHero().Contains(c->ID); }

} // namespace

// The panel name is the node's path under TransHeroActions: "Skills" or "Bag" in the calls here.
eng::Node& ZUIWinBattle::SubPanel(const std::string& panelName) const { return TransHeroActions->Require(panelName); }

// Rows follow the order of the party in the persistent data, not the battle's creatures, so the
// list also fills when there is no battle; no row is then marked as selected.
void ZUIWinBattle::RefreshHeroList(bool initPortrait) {
    eng::Node& list = *TransHeroList;
    const ZDataPersist& persist = Persist();
    const std::shared_ptr<ZDataBattle>& battle = persist.BattleData;
    for (std::size_t i = 0; i < persist.Heroes.size(); ++i) {
        const ZDataBCreature& h = *persist.Heroes[i];
        const cfg::Hero& row = Config().TbHero()[h.ID];
        eng::Node& entry = ListEntry(list, i);
        entry.SetActive(true);
        eng::Node& inner = entry.Require("Inner");
        // A row made on demand is a copy of row 0 and carries its portrait until a call with
        // initPortrait true. Calls that only change HP, SP or selection can pass false and leave
        // the sprites alone.
        if (initPortrait) {
            auto& icon = inner.Require("Head/Icon").RequireComponent<eng::Image>();
            icon.SetSprite(&AtlasSprite(row.Icon));
            icon.SetNativeSize();
        }
        LabelAt(inner, "HPBar/Text").SetText(std::to_string(h.HP) + "/" + std::to_string(row.HPMax));
        inner.Require("HPBar/Bar").RequireComponent<eng::RectTransform>().SetSizeDelta(
            {BattleWindowRules::HeroHPBarWidth(h.HP, row.HPMax), 22});
        // The number of pips comes from the scene, not from the hero. Slots without a child image
        // are passed over, and a hero with HP below 1 is flagged so that the colour rule can tell
        // it apart.
        eng::Node& pips = inner.Require("SP");
        for (std::size_t k = 0; k < pips.ChildCount(); ++k)
            if (pips.Child(k).ChildCount() > 0)
                if (auto* pip = pips.Child(k).Child(0).GetComponent<eng::Image>())
                    pip->SetColor(BattleWindowRules::SPPipColor(static_cast<int>(k), h.SP, h.HP < 1));
        // Compared by address: the selected creature must be the very object held in the party
        // list, as a copy with the same ID would not be marked.
        const bool selected = battle && battle->SelCreature.get() == &h;
        inner.Require("SelArrow").SetActive(selected);
        // Every row gets a target, 15 for the selected one and 0 for the rest, so the row selected
        // before slides back without being remembered.
        inner.RequireComponent<TransitionPosition>().SetLocalPos({selected ? 15.0f : 0.0f, 0, 0}, false);
    }
    HideFrom(list, persist.Heroes.size());
}

// Null or a creature without a hero row keeps the placeholder portrait and the name for "none
// selected". The panels are closed in every case and reopened only for a hero-camp creature with a
// hero row.
void ZUIWinBattle::ShowHeroAction(const ZCreatureRef& heroData) {
    const eng::Sprite* sprite = &AtlasSprite("hero0");
    std::string name = "未选择";
    const bool isHero = IsHeroRow(heroData);
    if (isHero) {
        const cfg::Hero& row = Config().TbHero()[heroData->ID];
        sprite = &AtlasSprite(row.Icon);
        name = row.Name;
    }
    const std::shared_ptr<ZDataBattle>& battle = Persist().BattleData;
    // Without a battle or a creature this is false, so the empty action area is dimmed just like a
    // hero that has finished acting.
    const bool canAct = battle && heroData && CanStillAct(*heroData, battle->Round);
    const float c = canAct ? 1.0f : 0.5f;
    eng::Node& inner = TransHeroActions->Require("Inner");
    inner.RequireComponent<TransitionUIColor>().SetColor({c, c, c, 1}, false);
    inner.Require("Head/Icon").RequireComponent<eng::Image>().SetSprite(sprite);
    LabelAt(inner, "Head/Name").SetText(name);
    HideActionSubPanel("Skills", false);
    HideActionSubPanel("Bag", false);
    RefreshRevert();
    // TogglePanelSkills looks at the battle's SelCreature, not at heroData, so the selection must
    // be stored in the battle data before this method is called. Opening the panel also disarms
    // any action and clears the range, so a movement range has to be drawn afterwards.
    if (isHero && heroData->Camp == Camp::Hero) TogglePanelSkills(true);
}

// Closes only what is seen. The armed action and the range on the map stay as they are, so a
// caller that means to cancel them must do so itself, as TogglePanelBase does.
void ZUIWinBattle::HideActionSubPanel(const std::string& panelName, bool isDirect) {
    eng::Node& p = SubPanel(panelName);
    p.Require("Detail").RequireComponent<TransitionCanvasGroupAlpha>().SetAlpha(0, isDirect);
    p.Require("Sel").SetActive(false);
    p.RequireComponent<TransitionCanvasGroupAlpha>().SetAlpha(0, isDirect);
}

// Returns false when the panel was opened and the caller must fill it, and true when it was closed
// and there is nothing to fill. Both panels are hidden first, so at most one is left heading for
// full alpha.
bool ZUIWinBattle::TogglePanelBase(const std::string& panelName, bool isForceShow) {
    auto& t = SubPanel(panelName).RequireComponent<TransitionCanvasGroupAlpha>();
    bool open = true;
    if (isForceShow) {
        HideActionSubPanel("Skills", false);
        HideActionSubPanel("Bag", false);
    } else {
        // Read before the hiding below, which sets the target to 0. The target, not the current
        // alpha, tells whether the panel is open, so a second press during the fade-in closes it.
        const float wasTarget = t.TargetAlpha;
        HideActionSubPanel("Skills", false);
        HideActionSubPanel("Bag", false);
        if (wasTarget == 1) {
            const ZCreatureRef sel = Persist().BattleData ? Persist().BattleData->SelCreature : nullptr;
            // Closing the panel by its own button may hand the map back to movement: if the hero
            // has a range for that, the action is disarmed and the range drawn. The early return
            // keeps the ClearRange below from wiping it.
            if (const auto moveRange = sel ? RangeAfterPanelClose(*sel, Config()) : std::nullopt) {
                Temp().ActionID = 0;
                ShowRange(*moveRange);
                return true;
            }
            open = false;
        }
    }
    // Reached on opening and on a plain close. An action armed from the previous panel must not
    // outlive it, or the next tap on the map would still be taken for that action.
    Temp().ActionID = 0;
    ClearRange();
    if (!open) return true;
    t.SetAlpha(1, false);
    return false;
}

void ZUIWinBattle::TogglePanelSkills(bool isForceShow) {
    const std::shared_ptr<ZDataBattle>& battle = Persist().BattleData;
    // The player commands heroes only: with an enemy selected the panel stays closed.
    if (!battle || !MayCommand(battle->SelCreature.get(), IsHeroRow(battle->SelCreature))) return;
    // The list is filled only after an actual opening; a toggle that closed the panel returns true
    // and skips the work.
    if (!TogglePanelBase("Skills", isForceShow)) RefreshPanelBase("Skills", false);
}

void ZUIWinBattle::TogglePanelBag(bool isForceShow) {
    const std::shared_ptr<ZDataBattle>& battle = Persist().BattleData;
    // Same gate as for skills: the bag belongs to the party, but an item needs a selected hero to
    // use it.
    if (!battle || !MayCommand(battle->SelCreature.get(), IsHeroRow(battle->SelCreature))) return;
    if (!TogglePanelBase("Bag", isForceShow)) RefreshPanelBase("Bag", false);
}

// Rebuilds the entries in place without opening or closing the panel, so it can also bring an open
// panel up to date after SP, satiety or the bag changed. With noSelect the marker of the last
// pressed entry goes too.
void ZUIWinBattle::RefreshPanelBase(const std::string& panelName, bool noSelect) {
    eng::Node& p = SubPanel(panelName);
    eng::Node& list = p.Require("List");
    if (noSelect) p.Require("Sel").SetActive(false);
    const bool isSkill = panelName == "Skills";
    const cfg::Tables& config = Config();
    const ZDataPersist& persist = Persist();
    // With nobody selected the skill list comes out empty, while the bag still lists its items,
    // all dimmed, since usability needs a creature.
    const ZCreatureRef sel = persist.BattleData ? persist.BattleData->SelCreature : nullptr;

    std::vector<std::int32_t> ids;
    if (isSkill) {
        if (IsHeroRow(sel)) ids = config.TbHero()[sel->ID].Skills;
    } else {
        for (const ItemStack& stack : persist.ItemsInBag) ids.push_back(stack.Item);
    }
    const eng::Ref<ZUIWinBattle> self(this);
    const eng::Ref<eng::Node> panel(&p);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::int32_t id = ids[i];
        eng::Node& e = ListEntry(list, i);
        e.SetActive(true);
        // The name carries the ID: PressPanelEntry parses it back with std::stoi, so it must stay
        // a plain number.
        e.SetName(std::to_string(id));
        const std::string& icon = isSkill ? config.TbSkills()[id].Icon : config.TbItems()[id].Icon;
        auto& image = e.RequireComponent<eng::Image>();
        image.SetSprite(&AtlasSprite(icon));
        // An item acts only through the skill row of its ID, and costs what that row costs.
        const bool usable = isSkill ? sel && CanPay(sel->SP, persist.Satiety, config.TbSkills()[id])
                                    : sel && CanUseItem(id, config) && CanPay(sel->SP, persist.Satiety, config.TbSkills()[id]);
        // A skill's tint fades through its transition; an item's colour is set at once.
        const auto tint = [isSkill, usable](eng::Node& entry, bool hovered) {
            if (isSkill) entry.RequireComponent<TransitionUIColor>().SetColor(EntryTint(usable, hovered), false);
            else entry.RequireComponent<eng::Image>().SetColor(EntryTint(usable, hovered));
        };
        tint(e, false);
        auto& trigger = e.RequireComponent<eng::EventTrigger>();
        // Entries are reused between refreshes. Without this, each refresh would add another set
        // of handlers, and one press would run PressEntry several times, with old IDs among them.
        trigger.Clear();
        const eng::Ref<eng::Node> entry(&e);
        // A press acts at once (a finger on an entry arms it); Enter does what a press does.
        for (auto kind : {eng::PointerEventKind::Down, eng::PointerEventKind::Submit})
            trigger.Add(ZHelper::EventEntry(kind, [self, panel, entry, isSkill, id](const eng::PointerEventData&) {
                if (self && panel && entry) self->PressEntry(*panel, *entry, isSkill, id);
            }));
        // Hovering shows an entry's details; they stay for the entry that was
        // pressed until its action starts or the panel closes.
        trigger.Add(ZHelper::EventEntry(eng::PointerEventKind::Enter, [self, panel, entry, tint, isSkill, id](const eng::PointerEventData&) {
            if (entry) tint(*entry, true);
            if (self && panel) self->ShowDetail(*panel, isSkill, id);
        }));
        // The box stays while this entry's ID is the armed one. A press that was refused arms
        // nothing, so its details fade as soon as the pointer leaves.
        trigger.Add(ZHelper::EventEntry(eng::PointerEventKind::Exit, [panel, entry, tint, id](const eng::PointerEventData&) {
            if (entry) tint(*entry, false);
            if (panel && Temp().ActionID != id)
                panel->Require("Detail").RequireComponent<TransitionCanvasGroupAlpha>().SetAlpha(0, false);
        }));
    }
    HideFrom(list, ids.size());
}

void ZUIWinBattle::ShowDetail(eng::Node& panel, bool isSkill, std::int32_t id) {
    const cfg::Tables& config = Config();
    eng::Node& detail = panel.Require("Detail");
    const std::string& name = isSkill ? config.TbSkills()[id].Name : config.TbItems()[id].Name;
    const std::string& desc = isSkill ? config.TbSkills()[id].Desc : config.TbItems()[id].Desc;
    LabelAt(detail, "Title/Text").SetText(name);
    // An item costs and reaches what its skill row says; one without a row is no battle item.
    std::string cost;
    // For a skill with SP cost 2 and range 3 the text becomes "消耗2 射程3". Without a skill row it
    // stays empty, and both labels below allow for that.
    if (config.TbSkills().Contains(id)) {
        const std::int32_t range = isSkill ? config.TbSkills()[id].UseRange : config.TbItems()[id].UseRange;
        cost = "消耗" + std::to_string(config.TbSkills()[id].SPCost) + " 射程" + std::to_string(range);
    }
    // The cost goes beside a skill's short name; an item's longer name takes the
    // title, so its cost leads the text.
    LabelAt(detail, "Title/Text/Cost").SetText(isSkill ? cost : "");
    // An item with a cost gets the cost line, a line break and then its description; one without a
    // cost gets the description alone, with no blank line on top.
    LabelAt(detail, "Text").SetText(isSkill || cost.empty() ? desc : cost + "\n" + desc);
    detail.RequireComponent<TransitionCanvasGroupAlpha>().SetAlpha(1, false);
}

// Details and marker come before any check, so an entry that cannot be used can still be read.
// Only when ArmRange yields a range is the action armed and drawn on the map.
void ZUIWinBattle::PressEntry(eng::Node& panel, eng::Node& entry, bool isSkill, std::int32_t id) {
    Sound("click");
    const cfg::Tables& config = Config();
    // This fades both boxes, so it must come before ShowDetail, which then turns this panel's box
    // back towards full alpha.
    HideDetails();
    ShowDetail(panel, isSkill, id);
    eng::Node& sel = panel.Require("Sel");
    // On the entry, as layout placed it: the marker's anchor is the panel's centre.
    const auto& panelRect = panel.RequireComponent<eng::RectTransform>();
    // Both positions are in canvas space, so their difference is the offset from the panel's
    // centre: an entry at (340, 120) in a panel centred on (400, 100) puts the marker at (-60,
    // 20).
    const eng::Vec2 centre = panelRect.CanvasPosition() + panelRect.Rect().Center();
    sel.RequireComponent<eng::RectTransform>().SetAnchoredPosition(entry.RequireComponent<eng::RectTransform>().CanvasPosition() - centre);
    sel.SetActive(true);

    const ZDataPersist& persist = Persist();
    const ZCreatureRef caster = persist.BattleData ? persist.BattleData->SelCreature : nullptr;
    if (!caster) return;
    const auto range = ArmRange(*caster, isSkill, id, persist.Satiety, config);
    if (!range) {
        // A stuck hero: the cell strip says it too, as selecting the hero does.
        if (IsHeroStuck(*caster, persist.BattleData->Round, persist.Satiety)) {
            SayHeroIsStuck();
        } else {
            // An item without a skill row passes null, so ArmRefusal can answer for that case too.
            // An empty answer means there is nothing to tell, and no toast appears.
            const cfg::Skill* row = config.TbSkills().Contains(id) ? &config.TbSkills()[id] : nullptr;
            if (const std::string why = ArmRefusal(caster->SP, persist.Satiety, row); !why.empty()) Toast::Show(why);
        }
        return;
    }
    // Written on each arming, so a skill armed after an item clears the flag and its use takes
    // nothing from the bag.
    armedFromBag_ = !isSkill;
    // The ID must be in place before ShowTargets, which marks what the armed action can hit.
    Temp().ActionID = id;
    ShowRange(*range);
    ShowTargets();
}

// The index is zero-based and counts visible entries of the open panel. An index past the last
// entry, or no open panel, does nothing.
void ZUIWinBattle::PressPanelEntry(int index) {
    for (const char* name : {"Skills", "Bag"}) {
        eng::Node& p = SubPanel(name);
        if (p.RequireComponent<TransitionCanvasGroupAlpha>().TargetAlpha != 1) continue;
        eng::Node& list = p.Require("List");
        int seen = 0;
        for (std::size_t i = 0; i < list.ChildCount(); ++i) {
            eng::Node& e = list.Child(i);
            if (!e.ActiveSelf()) continue;
            // The count rises after the comparison: for index 1 the first visible entry compares 0
            // and is skipped, the second compares 1 and is pressed. Hidden leftovers were passed
            // over before they could count.
            if (seen++ != index) continue;
            PressEntry(p, e, std::string_view(name) == "Skills", std::stoi(e.Name()));
            return;
        }
        return;
    }
}

void ZUIWinBattle::HideDetails() {
    for (const char* name : {"Skills", "Bag"})
        SubPanel(name).Require("Detail").RequireComponent<TransitionCanvasGroupAlpha>().SetAlpha(0, false);
}

// The button's state is written on every path, so a lost selection, an enemy round or the end of
// the battle hides it. CanRevertMove is asked against the map as it is now, so call this again
// when the map or the selection changes.
void ZUIWinBattle::RefreshRevert() {
    const std::shared_ptr<ZDataBattle>& battle = Persist().BattleData;
    bool shown = false;
    if (battle && battle->SelCreature && IsHeroRound(battle->Round))
        for (const MoveToUndo& move : undoMoves_)
            if (move.Hero == battle->SelCreature) shown = CanRevertMove(move, battle->MapData);
    BtnRevert->GetNode().SetActive(shown);
}

void ZUIWinBattle::RevertSelectedMove() {
    const std::shared_ptr<ZDataBattle>& battle = Persist().BattleData;
    if (!battle || !battle->SelCreature || !ZMgrBattle::Ins) return;
    const auto move = std::find_if(undoMoves_.begin(), undoMoves_.end(),
                                   [&](const MoveToUndo& m) { return m.Hero == battle->SelCreature; });
    if (move == undoMoves_.end()) return;
    // Copied because the erase below invalidates the iterator, while the start cell is still
    // needed for the reselection.
    const MoveToUndo undo = *move;
    // Dropped before the attempt: if UndoMove refuses, the record is gone and RefreshRevert hides
    // the button instead of offering the same move again.
    undoMoves_.erase(move);
    if (!ZMgrBattle::Ins->UndoMove(undo)) {
        RefreshRevert();
        return;
    }
    // Selected again where it started, with its movement range back.
    Temp().ActionID = 0;
    // The armed action and old range are cleared before ChooseCell, so that the tap it stands for
    // selects the hero rather than aiming an action at the cell.
    ClearRange();
    StartTask(ChooseCell(undo.From));
}
