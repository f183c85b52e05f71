/*
 * Runs the window of the battle scene, which has a battle face and a world map face. Init wires
 * the buttons and the event bus, and Start picks the face by whether a battle record exists. Taps
 * on the field go through ChooseCell, which works on the selected creature in the battle record
 * and the armed action in the temporary record, then brings the panels in line with them.
 * OnAreaBlur is the way back, clearing the selection and the armed action. Work that takes time
 * runs as tasks.
 */
#include "gameui/battle/ZUIWinBattle.h"

#include <algorithm>
#include <cmath>

#include "battle/ActionRules.h"
#include "battle/BattleChoices.h"
#include "battle/BattleRounds.h"
#include "battle/ZMgrBattle.h"
#include "gamecore/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/TileMap.h"
#include "framework/ZEStruct.h"
#include "framework/ZHelperFades.h"
#include "framework/ZHelperScreen.h"
#include "framework/ZMgrAudio.h"
#include "framework/ZMgrEvent.h"
#include "framework/ui/Transitions.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/battle/BattleWindowShared.h"
#include "gameui/common/Toast.h"

using namespace BattleWindowShared;

namespace {

// A tap, or Enter while the keys select the button.
void OnClick(eng::EventTrigger& trigger, std::function<void()> action) {
    // The action is captured by value because both entries outlive this call.
    for (auto kind : {eng::PointerEventKind::Click, eng::PointerEventKind::Submit})
        trigger.Add(ZHelper::EventEntry(kind, [action](const eng::PointerEventData&) { action(); }));
}

eng::TweenHandle TweenAnchoredY(eng::RectTransform& rect, float y, float duration) {
    return ZHelper::TweenAnchoredY(rect, y, duration, rect);
}

// The cell strip slid in: its height and anchored y with the tile's name
// alone, and taller and lower with a note under it, inside its 44-unit mask.
struct StripPlace {
    float height, y;
};
constexpr StripPlace kStripOneLine{30, 11}, kStripTwoLines{40, 2};

void SlideStripIn(eng::RectTransform& strip, StripPlace place, float speed) {
    strip.SetSizeDelta({strip.SizeDelta().x, place.height});
    const float y = strip.AnchoredPosition().y;
    // Time is distance over speed, so a long slide and a short one keep the same average pace:
    // from 60 to 11 at speed 490 takes 0.1 seconds.
    TweenAnchoredY(strip, place.y, std::abs(y - place.y) / speed);
}

} // namespace

void ZUIWinBattle::Init() {
    // The handlers capture this reference instead of the bare pointer, so a bus payload that comes
    // after the window is gone can be recognised and ignored.
    const eng::Ref<ZUIWinBattle> self(this);
    // Init may run again: drop what an earlier run added.
    for (eng::EventTrigger* t : {BtnAdItem.TryGet(), BtnSkill.TryGet(), BtnBag.TryGet(), BtnRevert.TryGet(), BtnEnd.TryGet(),
                                 AreaInputReceiver.TryGet(), BtnAdEnter.TryGet(), BtnAdBack.TryGet(), BtnBackToWorld.TryGet()})
        if (t) {
            // Without the removal, a second Init would leave two entries per button, and one tap
            // would run its action twice.
            t->Remove(eng::PointerEventKind::Click);
            t->Remove(eng::PointerEventKind::Submit);
        }
    BtnSettings->OnClick().RemoveAllListeners();

    BtnSettings->OnClick().AddListener([] {
        Sound("click");
        ZMgrUI::Ins->WinShow("ZUIWinSettings");
    });
    OnClick(*BtnAdItem, [] {
        Sound("click");
        ZMgrUI::Ins->WinShow("ZUIWinCook");
    });
    OnClick(*BtnSkill, [self] { self->TogglePanelSkills(false); });
    OnClick(*BtnBag, [self] { self->TogglePanelBag(false); });
    OnClick(*BtnRevert, [self] { self->RevertSelectedMove(); });
    OnClick(*BtnEnd, [self] { self->EndHeroRound(); });
    AreaInputReceiver->Add(ZHelper::EventEntry(eng::PointerEventKind::Click,
                                               [self](const eng::PointerEventData& e) { self->OnAreaClick(e); }));
    WireFieldCursor();

    // Init does not remove bus listeners itself. Its repeat call from StayAfterFailedLoad counts
    // on the loading overlay having dropped them.
    ZMgrEvent& bus = *ZMgrEvent::Ins;
    bus.Regist<ZEStruct::RefreshBBase>([self](ZEStruct::RefreshBBase) {
        if (self) self->RefreshBaseInfo();
    });
    bus.Regist<ZEStruct::RefreshBRoundNew>([self](ZEStruct::RefreshBRoundNew) -> ZEventResult {
        if (!self) return {};
        // The banner's result goes back to whoever dispatched the payload; a window that is gone
        // answers with an empty result.
        return ZEventResult::Of(self->ShowRoundBanner());
    });
    bus.Regist<ZEStruct::BHPBarRefresh>([self](ZEStruct::BHPBarRefresh p) {
        if (self) self->HPBarRefresh(p.battleCreature);
    });
    bus.Regist<ZEStruct::BHPBarHide>([self](ZEStruct::BHPBarHide p) {
        if (self) self->HPBarHide(p.battleCreature);
    });
    bus.Regist<ZEStruct::BFloatingNumShow>([self](ZEStruct::BFloatingNumShow p) {
        if (self) self->FloatingNumShow(p.Cell, p.Num);
    });
    bus.Regist<ZEStruct::BCellChoose>([self](ZEStruct::BCellChoose p) {
        if (self) self->StartTask(self->ChooseCell(p.Cell, true)); // the enemy AI drops its choice silently
    });
    // Escape first drops a selection, as a tap outside the map would; only
    // without one does it open the settings window.
    bus.Regist<ZEStruct::KeyCancel>([self](ZEStruct::KeyCancel) -> ZEventResult {
        if (!self) return ZEventResult::Of(false);
        // The bag over the map closes as a tap on its backdrop would: the keys cannot reach that.
        if (ZUIWin* bag = ZMgrUI::Ins->Find("ZUIWinCook"); bag && bag->GetNode().ActiveSelf() && ZMgrUI::Ins->BlockDepth == 0) {
            Sound("cancel");
            ZMgrUI::Ins->WinHide("ZUIWinCook");
            return ZEventResult::Of(true);
        }
        // True means the key is used up, false leaves it for the settings window. HasSelection
        // also says no while input is blocked or the battle face is hidden.
        if (!self->HasSelection()) return ZEventResult::Of(false);
        // No tile belongs to kNoCell, so ChooseCell takes its blur path: the strip slides out, the
        // cancel sound plays and the selection goes.
        self->StartTask(self->ChooseCell(kNoCell));
        return ZEventResult::Of(true);
    });

    eng::Button& blur = RTransWorldMap->GetNode().Require("BtnBlur").RequireComponent<eng::Button>();
    blur.OnClick().RemoveAllListeners();
    // A tap on the backdrop sends the no-cell value down the same path as a real cell.
    blur.OnClick().AddListener([self] { self->ChooseWorldCell(ZMgrData::Vec2IntMin); });
    OnClick(*BtnAdEnter, [self] { self->StartTask(self->EnterWorldCell()); });
    OnClick(*BtnAdBack, [self] {
        Sound("click");
        self->LoadKitchen();
    });
    bus.Regist<ZEStruct::BattleOver>([self](ZEStruct::BattleOver) {
        if (self) self->StartTask(self->BattleOver());
    });
    OnClick(*BtnBackToWorld, [self] {
        Sound("click");
        self->StartTask(self->BackToWorldMap());
    });
}

void ZUIWinBattle::LoadKitchen() {
    const eng::Ref<ZUIWinBattle> self(this);
    ZMgrUI::Ins->ShowLoading([self] {
        // The load starts whether or not the window still exists; only the wait for a possible
        // failure needs it.
        auto load = eng::Engine::Current().Scenes().LoadScene("Cook", eng::LoadMode::Single);
        if (self) self->StartTask(self->StayAfterFailedLoad(std::move(load)));
    });
}

eng::Task<void> ZUIWinBattle::StayAfterFailedLoad(std::shared_ptr<eng::SceneOperation> load) {
    // The bare pointer is for the waiting lambda. The load parameter lives in the coroutine's
    // frame and keeps the operation alive during the wait.
    eng::SceneOperation* op = load.get();
    co_await eng::WaitUntil([op] { return op->done; });
    if (op->error.empty()) co_return; // this window went with its scene
    // The scene manager logged why. The overlay dropped our listeners and the
    // battle manager's: take them again.
    Init();
    if (ZMgrBattle::Ins) ZMgrBattle::Ins->ListenToCellFrame();
    // The overlay goes last, so that the controls have their listeners back before the player can
    // reach them.
    ZMgrUI::Ins->HideLoading({});
}

void ZUIWinBattle::EndHeroRound() {
    Sound("click");
    // The selection, the armed action and the range are cleared before the round moves on, so none
    // of them carries over from the hero's turn.
    OnAreaBlur(true);
    if (ZMgrBattle::Ins) StartTask(ZMgrBattle::Ins->RoundNext());
}

void ZUIWinBattle::Start() {
    if (ZMgrAudio::Ins) ZMgrAudio::Ins->BGMPlay("battle");
    CGroupAdventure->GetNode().SetActive(false);
    CGroupBattle->GetNode().SetActive(false);
    // These are the places later slides start from: the strip at y 60, where ChooseCell also sends
    // it back, and the map at y -355, from where OpenWorldMap brings it to -16.
    RTransCellInfo->SetAnchoredPosition({5, 60});
    TransitionEnemyInfo->SetAlpha(0, true);
    HideActionSubPanel("Skills", true);
    HideActionSubPanel("Bag", true);
    RTransWorldMap->SetAnchoredPosition({4, -355});
    // The battle record decides the face. With one, the battle face fades in and the map stays at
    // its starting place; without one, the map opens in a task, since it may have to wait.
    if (ZMgrData::Ins && Persist().BattleData) {
        ZHelper::FadeInCGroup(CGroupBattle, false);
        return;
    }
    ZHelper::FadeInCGroup(CGroupAdventure, false);
    StartTask(OpenWorldMap());
}

eng::Task<void> ZUIWinBattle::OpenWorldMap() {
    // Nothing on the map may be tapped until it has slid in and the pin stands: a cell
    // entered meanwhile would send the map away while it is still sliding in.
    auto block = ZMgrUI::Ins->HoldBlock();
    // Two things must hold: the game data is ready and the loading overlay is hidden, a missing
    // overlay counting as hidden. With a battle manager its own answer is used, otherwise the
    // loaded tables are enough.
    co_await eng::WaitUntil([] {
        eng::CanvasGroup* loading = ZMgrUI::Ins ? ZMgrUI::Ins->CGroupLoading.TryGet() : nullptr;
        // The party and the map exist once the tables have loaded.
        const bool ready = ZMgrBattle::Ins ? ZMgrBattle::Ins->IsAdventureReady() : ZMgrData::Ins && ZMgrData::Ins->Config;
        return ready && (!loading || !loading->GetNode().ActiveSelf());
    });
    RefreshWorldMap();
    Sound("move");
    co_await TweenAnchoredY(*RTransWorldMap, -16, ZHelper::TweenDuration());
    // The pin is first put one row below the party, at (2, 2) for a party at (2, 3), before it
    // fades in and MoveWorldPin takes over.
    RTransPin->SetAnchoredPosition(GetWorldMapAPos(Persist().HeroWorldCell + Int2{0, -1}));
    ZHelper::FadeInCGroup(RTransPin->GetNode().GetComponent<eng::CanvasGroup>(), false);
    co_await MoveWorldPin();
    block->Release();
}

bool ZUIWinBattle::HasSelection() const {
    if (!ZMgrUI::Ins || ZMgrUI::Ins->BlockDepth > 0 || !CGroupBattle->GetNode().ActiveInHierarchy()) return false;
    // The conditional yields a temporary shared pointer, and binding it to the reference keeps it
    // alive until the function returns.
    const auto& battle = ZMgrData::Ins ? ZMgrData::Ins->Persist->BattleData : nullptr;
    return battle && battle->SelCreature;
}

void ZUIWinBattle::Update() {
    // The target markers go with the armed action, whichever way it ended.
    if (targetsShown_ && (Temp().ActionID == 0 || Temp().ActionCells.Empty())) HideTargets();
    PlaceCursor();
    ShowFocusedDetail();
    const std::vector<eng::KeyInput>& keys = eng::UiEvents().KeysPressed();
    // The conditions are tested anew for each key, because handling one key can raise the input
    // block or change the face before the next.
    for (const eng::KeyInput key : keys) {
        // Keys obey what a tap obeys: the input block, a window on top, a hidden face.
        if (!ZMgrUI::Ins || ZMgrUI::Ins->BlockDepth > 0) return;
        eng::Node& face = CGroupBattle->GetNode();
        if (!face.ActiveInHierarchy() || !eng::IsInteractableInHierarchy(face)) return;
        switch (key) {
        case eng::KeyInput::Enter:
        case eng::KeyInput::Space:
            // A control chosen with the keys takes Enter and Space itself.
            if (!eng::UiEvents().SelectionShown()) EndHeroRound();
            break;
        case eng::KeyInput::Escape: break; // the cancel key's bus payload handles it
        case eng::KeyInput::N: SelectNextHero(); break;
        // The entry index is the key's distance from Digit1, which itself gives 0. Keys not named
        // above end up here too, so PressPanelEntry may be given an index that matches no entry.
        default: PressPanelEntry(static_cast<int>(key) - static_cast<int>(eng::KeyInput::Digit1)); break;
        }
    }
}

void ZUIWinBattle::OnAreaClick(const eng::PointerEventData& e) {
    eng::TileMap* map = Walkable();
    const eng::Camera* cam = eng::Camera::Main();
    if (!map || !cam) return; // no battle map is loaded
    const eng::Vec3 world = ZHelper::ScreenPointToPlanePoint2D(*cam, e.position, 0);
    const eng::GridCell c = map->WorldToCell(world);
    if (map->Grid().Contains(c)) {
        cursorCell_ = {c.x, c.y, 0}; // the keys go on from the tapped cell
        cursorOnMap_ = true;
    }
    // A tap outside the grid leaves the key cursor where it was but is still passed on, and the
    // lack of a tile turns it into a blur.
    StartTask(ChooseCell({c.x, c.y, 0}));
}

eng::Task<void> ZUIWinBattle::ChooseCell(Int3 cell, bool quietBlur) {
    // Any slide under way is stopped first, so that the y read below is where the strip really
    // stands and two slides do not pull at it.
    eng::Tweens().KillByTarget(*RTransCellInfo);
    eng::TileMap* map = Walkable();
    // Cells with a z other than 0 are ruled out before the lookup, because ToGrid drops z and
    // would turn them into ordinary map cells.
    const eng::Tile* tile = map && cell.z == 0 ? map->GetTile(ToGrid(cell)) : nullptr;
    const float y = RTransCellInfo->AnchoredPosition().y;
    if (!tile) {
        TweenAnchoredY(*RTransCellInfo, 60, (60 - y) / CellInfoSpeed);
        if (!quietBlur) Sound("cancel");
        OnAreaBlur(true);
        co_return;
    }
    Sound("click");
    ZDataTemp& temp = Temp();
    // A shared pointer of its own keeps the record alive across the waits below, even if the
    // persistent record lets go of it meanwhile.
    std::shared_ptr<ZDataBattle> battle = Persist().BattleData;
    // Without a battle the value only makes the frame go to the tapped cell; the method returns
    // before acting on it.
    const CellTap tap = battle ? DecideCellTap(*battle, temp, cell) : CellTap::Select;
    // An armed action frames its caster, anything else the tapped cell.
    ZMgrEvent::Ins->Dispatch(ZEStruct::RefreshCellFrame{tap == CellTap::UseArmed ? battle->SelCreature->Cell : cell});
    RTransCellInfo->GetNode().Require("Text").RequireComponent<eng::Label>().SetText(tile->name + "\n");
    // Kept so that ShowCellNote can write the same tile name again above its note.
    cellStripTile_ = tile->name;
    SlideStripIn(*RTransCellInfo, kStripOneLine, CellInfoSpeed);
    if (!battle) co_return; // a map without a battle record: nothing to select

    switch (tap) {
    case CellTap::UseArmed: {
        // The action, its source and the caster are copied before the wait, because another tap or
        // a blur can change the shared values while the skill runs.
        const std::int32_t actionID = temp.ActionID;
        const bool fromBag = armedFromBag_;
        const ZCreatureRef caster = battle->SelCreature;
        HideDetails();
        HideTargets();
        const bool used = co_await ZMgrBattle::Ins->UseSkill(caster, actionID, cell);
        // A false result returns before the clearing below, so this branch leaves the action armed
        // and takes nothing from the bag.
        if (!used) co_return;
        temp.ActionID = 0;
        temp.ActionCells.Clear();
        // Only the caster's moves are dropped; those of other heroes stay in the list.
        std::erase_if(undoMoves_, [&](const MoveToUndo& m) { return m.Hero == caster; }); // it acted
        RefreshRevert();
        if (fromBag && UseUpItem(Persist().ItemsInBag, actionID)) RefreshPanelBase("Bag", true);
        RefreshPanelBase("Skills", true);
        RefreshHeroList(false);
        // If the skill ended the battle, the round is advanced at once instead of waiting for the
        // end button.
        if (battle->IsOver) {
            OnAreaBlur(true);
            StartTask(ZMgrBattle::Ins->RoundNext());
        }
        co_return;
    }
    case CellTap::Move: {
        const ZCreatureRef mover = battle->SelCreature;
        // The cell is read before CreatureMove gets the creature, so the entry holds the place the
        // move started from.
        undoMoves_.push_back({mover, mover->Cell}); // CanRevertMove decides what may go back
        eng::Task<void> move = ZMgrBattle::Ins->CreatureMove(mover, cell);
        // Cleared before the wait, so that a tap during the walk is not judged against the cells
        // of the old position.
        temp.ActionCells.Clear();
        co_await move;
        RefreshRevert();
        co_return;
    }
    // False keeps the frame just set on the tapped cell; true would take it away again.
    case CellTap::Drop: OnAreaBlur(false); co_return;
    case CellTap::Select: break;
    }

    // Find must yield a creature here, as Select is the verdict left when using, moving and
    // dropping are ruled out.
    const ZCreatureRef c = *battle->MapData.Find(cell);
    temp.ActionID = 0;
    // The old bar is hidden before the new one is shown. In the other order, selecting the same
    // creature again would hide the bar it had just been given.
    HPBarHide(battle->SelCreature);
    HPBarRefresh(c);
    battle->SelCreature = c;
    RefreshHeroList(false);
    // The enemy panel and the hero actions are both told on each selection, one of them at least
    // with null, so nothing from the previous creature stays up.
    RefreshEnemyInfo(c->Camp == Camp::Enemy ? c : nullptr);
    ShowHeroAction(c->Camp == Camp::Hero ? c : nullptr);
    ShowRange(SelectionRange(*c, battle->Round, Persist().Satiety, Config()));
    // The threat is shown only in a hero round; an enemy picked in another round goes on to the
    // stuck test like any other creature.
    if (c->Camp == Camp::Enemy && IsHeroRound(battle->Round)) ShowEnemyThreat(c);
    else if (IsHeroStuck(*c, battle->Round, Persist().Satiety)) SayHeroIsStuck();
}

void ZUIWinBattle::SayHeroIsStuck() {
    const std::string why = WhyHeroIsStuck(Persist().Satiety);
    ShowCellNote(why);
    Toast::Show(why);
}

void ZUIWinBattle::ShowCellNote(const std::string& note) {
    // ChooseCell has usually just started the one-line slide; it is stopped so that the taller
    // two-line place is the one reached.
    eng::Tweens().KillByTarget(*RTransCellInfo);
    RTransCellInfo->GetNode().Require("Text").RequireComponent<eng::Label>().SetText(cellStripTile_ + "\n" + note);
    SlideStripIn(*RTransCellInfo, kStripTwoLines, CellInfoSpeed);
}

void ZUIWinBattle::OnAreaBlur(bool isOutside) {
    TransitionEnemyInfo->SetAlpha(0, false);
    // Only a blur from outside removes the cell frame; a tap on an empty map cell keeps it.
    if (isOutside && ZMgrEvent::Ins) ZMgrEvent::Ins->Dispatch(ZEStruct::RefreshCellFrame{kNoCell});
    ZDataPersist& persist = Persist();
    if (persist.BattleData) {
        // The bar is hidden while the selection still names its creature; after the next line
        // there would be nothing to look it up by.
        HPBarHide(persist.BattleData->SelCreature);
        persist.BattleData->SelCreature = nullptr;
    }
    // Zero means that no action is armed, and Update takes the target markers down when it sees
    // it.
    Temp().ActionID = 0;
    ClearRange();
    ShowHeroAction(nullptr);
    // The list is refreshed last, when the selection it draws from has been cleared.
    RefreshHeroList(false);
}
