#pragma once
// The adventure scene's window. Two faces that never show together: the
// adventure face (world map, pin, the chosen cell, enter / bag / back) and the
// battle face (hero list, action panels, round, quests, satiety and money,
// enemy panel, HP bars, floating numbers, the cell strip, end of round); and the
// result panel between a battle's end and the return to the map.
//
// The battle manager never calls the window: it publishes on the event bus and
// the window listens. The window drives the manager directly.
#include <cstdint>
#include <memory>
#include <vector>
#include <string>
#include <unordered_map>

#include "battle/ActionRules.h"
#include "gamecore/Types.h"
#include "gamecore/ZDataBCreature.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "engine/ui/Navigation.h"
#include "framework/ui/ZUIWin.h"

namespace eng {
class Button;
class CanvasGroup;
class EventTrigger;
class GridLayout;
class Node;
class RectTransform;
struct PointerEventData;
struct SceneOperation;
}
class FieldCursor;
class TransitionCanvasGroupAlpha;

class ZUIWinBattle : public ZUIWin {
public:
    static constexpr const char* kTypeName = "ZUIWinBattle";

    // --- set in the scene
    eng::Ref<eng::CanvasGroup> CGroupBattle;
    eng::Ref<eng::CanvasGroup> CGroupAdventure;
    eng::Ref<eng::Node> TransHeroList;
    eng::Ref<eng::Node> TransHeroActions;
    eng::Ref<eng::Node> TransSatiety;
    eng::Ref<eng::Node> TransMoney;
    eng::Ref<eng::Node> TransQuests;
    eng::Ref<eng::Node> TransRound;
    eng::Ref<eng::Node> TransTurnMarker; // 我方回合 / 敌方回合 once the round banner has gone
    eng::Ref<eng::RectTransform> RTransCellInfo;
    float CellInfoSpeed = 200; // units per second
    eng::Ref<TransitionCanvasGroupAlpha> TransitionEnemyInfo;
    eng::Ref<eng::RectTransform> RTransBattleHP;
    eng::Ref<eng::RectTransform> RTransBattleNum;
    eng::Ref<eng::RectTransform> RTransTargets; // child 0: the target marker template
    eng::Ref<eng::EventTrigger> AreaInputReceiver;
    eng::Ref<eng::EventTrigger> BtnRevert;
    eng::Ref<eng::EventTrigger> BtnDefense;
    eng::Ref<eng::EventTrigger> BtnBag;
    eng::Ref<eng::EventTrigger> BtnSkill;
    eng::Ref<eng::Button> BtnSettings;
    eng::Ref<eng::EventTrigger> BtnEnd;
    eng::Ref<eng::EventTrigger> BtnAdItem;
    eng::Ref<eng::EventTrigger> BtnAdEnter;
    eng::Ref<eng::EventTrigger> BtnAdBack;
    eng::Ref<eng::GridLayout> GLayoutWoldMapRef;
    eng::Ref<eng::RectTransform> RTransWorldMap;
    eng::Ref<eng::RectTransform> RTransPin;
    eng::Ref<eng::RectTransform> RTransWorldCellSel;
    eng::Ref<eng::RectTransform> RTransWorldCellInfo;
    eng::Ref<eng::CanvasGroup> CGroupWinPanel;
    eng::Ref<eng::EventTrigger> BtnBackToWorld;

    void Init() override;

    // --- cell input
    void OnAreaClick(const eng::PointerEventData& e);
    // A tap on a battle cell; kNoCell (or any cell off the map) drops the
    // selection, with the cancel sound unless `quietBlur`.
    eng::Task<void> ChooseCell(Int3 cell, bool quietBlur = false);
    void OnAreaBlur(bool isOutside);

    // --- hero list and action panels
    void RefreshHeroList(bool initPortrait);
    void ShowHeroAction(const ZCreatureRef& heroData);
    void HideActionSubPanel(const std::string& panelName, bool isDirect);
    bool TogglePanelBase(const std::string& panelName, bool isForceShow);
    void TogglePanelSkills(bool isForceShow);
    void TogglePanelBag(bool isForceShow);
    void RefreshPanelBase(const std::string& panelName, bool noSelect);

    // --- battle feedback
    void RefreshBaseInfo();
    eng::Task<void> ShowRoundBanner();
    void RefreshRound();
    void RefreshQuest();
    bool CheckQuestCon(const std::vector<std::string>& conData) const;
    void RefreshEnemyInfo(const ZCreatureRef& battleCreature);
    void HPBarRefresh(const ZCreatureRef& c);
    void HPBarHide(const ZCreatureRef& c);
    void FloatingNumShow(Int3 cell, std::int32_t num);
    // Markers with previews on the creatures the armed skill or item can hit.
    void ShowTargets();
    void HideTargets();
    // An enemy's threat area on the map and its skills on the cell strip.
    void ShowEnemyThreat(const ZCreatureRef& enemy);

    // --- battle end
    eng::Task<void> BattleOver();
    eng::Task<void> BackToWorldMap();

    // --- world map
    eng::Vec2 GetWorldMapAPos(Int2 cell) const;
    void RefreshWorldMap();
    void ChooseWorldCell(Int2 cell);
    // The cell strip of the map tells what the cell is (off the map: that none is chosen).
    void DescribeWorldCell(Int2 cell);
    eng::Task<void> EnterWorldCell();
    eng::Task<void> MoveWorldPin();

    // --- keys (desktop): end the round, drop the selection, press the n-th entry,
    // select the next hero that can act; the arrows step the field's cell cursor
    void EndHeroRound();
    void PressPanelEntry(int index);
    void SelectNextHero();
    // A creature is selected on the shown battle face and no block is up.
    bool HasSelection() const;

protected:
    void Start() override;
    void Update() override; // keys

private:
    eng::Task<void> OpenWorldMap();
    void PressEntry(eng::Node& panel, eng::Node& entry, bool isSkill, std::int32_t id);
    // Name, SP cost and range, and effect of a skill or bag item in the panel's detail box.
    void ShowDetail(eng::Node& panel, bool isSkill, std::int32_t id);
    eng::Vec2 WorldToLocal(eng::RectTransform& container, eng::Vec3 world) const;
    eng::Node& SubPanel(const std::string& panelName) const;
    void LoadKitchen();
    // A note on the cell strip's second line: why a tap did nothing, an enemy's skills.
    void ShowCellNote(const std::string& reason);
    // At satiety 0: why the selected hero can neither move nor use skills, on
    // the cell strip and as a refusal's toast.
    void SayHeroIsStuck();
    bool enteringCell_ = false; // the party is moving onto a cell and its battle is loading
    bool targetsShown_ = false;
    bool armedFromBag_ = false; // Temp.ActionID came from the bag: a use takes one from it
    std::string cellStripTile_;  // the tile name the cell strip shows
    std::unordered_map<Int3, int> risingNumbers_; // floating numbers still rising, by cell
    // Heroes that moved this round and have not acted since, with where they started.
    std::vector<MoveToUndo> undoMoves_;
    // Shows BtnRevert while the selected hero's move can be taken back.
    void RefreshRevert();
    void RevertSelectedMove();
    // Closes the skill and item detail boxes.
    void HideDetails();
    eng::Task<void> StayAfterFailedLoad(std::shared_ptr<eng::SceneOperation> load);

    // The field's cell cursor (ZUIWinBattleKeys.cpp).
    void WireFieldCursor();
    // Puts the cursor on the map where play is, when it is not there: false then.
    bool EnsureCursor();
    void StepCursor(eng::NavigationInput arrow);
    void PlaceCursor();
    // The detail box of the skill or bag entry the keys chose, as hovering shows it.
    void ShowFocusedDetail();
    Int3 cursorCell_ = kNoCell;
    bool cursorOnMap_ = false;
    eng::Ref<FieldCursor> fieldCursor_; // found once: every frame asks whether the keys show it
    eng::Ref<eng::Node> detailFocus_;
};
