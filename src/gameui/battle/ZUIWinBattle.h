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

#include "gamecore/Types.h"
#include "gamecore/ZDataBCreature.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"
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
    eng::Ref<eng::RectTransform> RTransCellInfo;
    float CellInfoSpeed = 200; // units per second
    eng::Ref<TransitionCanvasGroupAlpha> TransitionEnemyInfo;
    eng::Ref<eng::RectTransform> RTransBattleHP;
    eng::Ref<eng::RectTransform> RTransBattleNum;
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

    // --- battle end
    eng::Task<void> BattleOver();
    eng::Task<void> BackToWorldMap();

    // --- world map
    eng::Vec2 GetWorldMapAPos(Int2 cell) const;
    void RefreshWorldMap();
    void ChooseWorldCell(Int2 cell);
    eng::Task<void> EnterWorldCell();
    eng::Task<void> MoveWorldPin();

    // --- keys (desktop): end the round, drop the selection, press the n-th entry
    void EndHeroRound();
    void PressPanelEntry(int index);
    // A creature is selected on the shown battle face and no block is up.
    bool HasSelection() const;

protected:
    void Start() override;
    void Update() override; // keys

private:
    eng::Task<void> OpenWorldMap();
    void PressEntry(eng::Node& panel, eng::Node& entry, bool isSkill, std::int32_t id);
    eng::Vec2 WorldToLocal(eng::RectTransform& container, eng::Vec3 world) const;
    eng::Node& SubPanel(const std::string& panelName) const;
    void LoadKitchen();
    bool enteringCell_ = false; // the party is moving onto a cell and its battle is loading
    eng::Task<void> StayAfterFailedLoad(std::shared_ptr<eng::SceneOperation> load);
};
