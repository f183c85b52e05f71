// The battle window at the keyboard: the field's cell cursor, the next-hero
// key, and the detail box of the skill or item entry the keys chose.
#include <cmath>

#include "battle/BattleChoices.h"
#include "battle/BattleRounds.h"
#include "battle/ZMgrBattle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/TileMap.h"
#include "framework/ui/Transitions.h"
#include "gameui/battle/BattleWindowShared.h"
#include "gameui/battle/FieldCursor.h"
#include "gameui/battle/ZUIWinBattle.h"

using namespace BattleWindowShared;

namespace {

eng::Vec2 ScreenOf(const eng::Camera& cam, Int3 cell) {
    const eng::Vec3 p = cam.WorldToScreenPoint(ZMgrBattle::Ins->CellCenter(cell, false));
    return {p.x, p.y};
}

} // namespace

void ZUIWinBattle::WireFieldCursor() {
    auto* field = AreaInputReceiver->GetNode().GetComponent<FieldCursor>();
    if (!field) return; // an older layout without the keyboard field
    fieldCursor_ = eng::Ref<FieldCursor>(field);
    const eng::Ref<ZUIWinBattle> self(this);
    field->onStep = [self](eng::NavigationInput arrow) {
        if (self) self->StepCursor(arrow);
    };
    field->onTap = [self] {
        if (self && self->cursorOnMap_) self->StartTask(self->ChooseCell(self->cursorCell_));
    };
}

bool ZUIWinBattle::EnsureCursor() {
    eng::TileMap* map = Walkable();
    if (!map) return false;
    if (cursorOnMap_ && map->Grid().Contains(ToGrid(cursorCell_))) return true;
    // The cursor first shows where play is: the selection, else the first hero.
    const auto& battle = Persist().BattleData;
    cursorCell_ = battle && battle->SelCreature ? battle->SelCreature->Cell
                  : !Persist().Heroes.empty()   ? Persist().Heroes.front()->Cell
                                                : Int3{0, 0, 0};
    if (!map->Grid().Contains(ToGrid(cursorCell_))) cursorCell_ = {0, 0, 0};
    cursorOnMap_ = map->Grid().Contains(ToGrid(cursorCell_));
    return false;
}

void ZUIWinBattle::StepCursor(eng::NavigationInput arrow) {
    eng::TileMap* map = Walkable();
    const eng::Camera* cam = eng::Camera::Main();
    if (!map || !cam || !ZMgrBattle::Ins || !EnsureCursor()) return;
    // The neighbour that lies the arrow's way on the screen, whichever way the map's axes run.
    const bool across = arrow == eng::NavigationInput::Left || arrow == eng::NavigationInput::Right;
    const Int3 step = across ? Int3{1, 0, 0} : Int3{0, 1, 0};
    const eng::Vec2 d = ScreenOf(*cam, cursorCell_ + step) - ScreenOf(*cam, cursorCell_);
    const float along = across ? d.x : d.y;
    const bool forward = arrow == eng::NavigationInput::Right || arrow == eng::NavigationInput::Down;
    const Int3 next = (along > 0) == forward ? cursorCell_ + step : cursorCell_ - step;
    if (map->Grid().Contains(ToGrid(next))) cursorCell_ = next;
}

void ZUIWinBattle::PlaceCursor() {
    FieldCursor* field = fieldCursor_.TryGet();
    if (!field || !field->SelectionShown()) return;
    eng::Node* marker = AreaInputReceiver->GetNode().Find("Cursor");
    eng::TileMap* map = Walkable();
    if (!marker || !map || !ZMgrBattle::Ins) return;
    EnsureCursor();
    if (!cursorOnMap_) return;
    auto& container = AreaInputReceiver->GetNode().RequireComponent<eng::RectTransform>();
    const eng::Vec3 centre = ZMgrBattle::Ins->CellCenter(cursorCell_, false);
    const eng::Vec2 cell = map->CellSize();
    const eng::Vec2 low = WorldToLocal(container, {centre.x - cell.x * 0.5f, centre.y - cell.y * 0.5f, centre.z});
    const eng::Vec2 high = WorldToLocal(container, {centre.x + cell.x * 0.5f, centre.y + cell.y * 0.5f, centre.z});
    auto& rect = marker->RequireComponent<eng::RectTransform>();
    rect.SetAnchoredPosition(WorldToLocal(container, centre));
    // A little over the cell, so it frames a target marker on the cell instead of hiding under it.
    constexpr float kOver = 1.25f;
    rect.SetSizeDelta({std::abs(high.x - low.x) * kOver, std::abs(high.y - low.y) * kOver});
}

void ZUIWinBattle::SelectNextHero() {
    const std::shared_ptr<ZDataBattle>& battle = Persist().BattleData;
    if (!battle || battle->IsOver || !IsHeroRound(battle->Round) || Persist().Satiety <= 0) return;
    const std::vector<ZCreatureRef>& party = Persist().Heroes;
    const std::size_t n = party.size();
    std::size_t from = n - 1; // nothing selected: start at the first
    for (std::size_t i = 0; i < n; ++i)
        if (party[i] == battle->SelCreature) from = i;
    for (std::size_t k = 1; k <= n; ++k) {
        const ZCreatureRef& hero = party[(from + k) % n];
        const ZCreatureRef* onField = battle->MapData.Find(hero->Cell);
        if (hero->HP < 1 || !onField || *onField != hero || !CanStillAct(*hero, battle->Round)) continue;
        if (hero == battle->SelCreature) return; // the only one left
        // As a tap beside the map and then on the hero: an armed skill must not take the tap.
        OnAreaBlur(false);
        cursorCell_ = hero->Cell;
        cursorOnMap_ = true;
        StartTask(ChooseCell(hero->Cell));
        return;
    }
}

void ZUIWinBattle::ShowFocusedDetail() {
    eng::EventSystem& events = eng::UiEvents();
    eng::Node* focused = events.SelectionShown() ? events.Selected() : nullptr;
    eng::Node* list = focused ? focused->Parent() : nullptr;
    eng::Node* panel = list ? list->Parent() : nullptr;
    const bool isEntry = panel && list->Name() == "List" && panel->Parent() == TransHeroActions.TryGet() &&
                         (panel->Name() == "Skills" || panel->Name() == "Bag");
    const bool isWorldCell = list && list == RTransWorldMap->GetNode().Find("Objs");
    eng::Node* now = isEntry || isWorldCell ? focused : nullptr;
    eng::Node* old = detailFocus_.TryGet();
    if (now == old) return;
    detailFocus_ = eng::Ref<eng::Node>(now);
    // What the keys leave goes as a pointer leaving would: the armed entry's box stays,
    // the map tells the chosen cell again.
    if (old && old->Parent() && old->Parent() == RTransWorldMap->GetNode().Find("Objs")) {
        DescribeWorldCell(Temp().WorldCellSel);
    } else if (old && old->Parent() && old->Parent()->Parent()) {
        if (Temp().ActionID == 0 || old->Name() != std::to_string(Temp().ActionID))
            old->Parent()->Parent()->Require("Detail").RequireComponent<TransitionCanvasGroupAlpha>().SetAlpha(0, false);
    }
    if (isEntry) ShowDetail(*panel, panel->Name() == "Skills", std::stoi(now->Name()));
    if (isWorldCell) {
        const std::size_t comma = now->Name().find(',');
        DescribeWorldCell({std::stoi(now->Name().substr(0, comma)), std::stoi(now->Name().substr(comma + 1))});
    }
}
