/*
 * Ties the battle window's members to the field names under which a scene stores them, and
 * registers the field cursor type along with the window. It works on the registry the caller hands
 * in and keeps no state of its own.
 */
#include "gameui/battle/BattleWindowComponents.h"

#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Transitions.h"
#include "gameui/battle/FieldCursor.h"
#include "gameui/battle/ZUIWinBattle.h"

namespace dk {

void RegisterBattleWindowComponents(eng::ComponentRegistry& registry) {
    // The cursor registers itself, because its selectable fields are added inside its own
    // RegisterType and the window's chain below does not cover them.
    FieldCursor::RegisterType(registry);
    using W = ZUIWinBattle;
    // The strings are the stored names, the member pointers say where each value goes. Renaming a
    // member therefore leaves its string alone, unusual spellings such as GLayoutWoldMapRef
    // included, and a new window reference needs a row here to be filled by this registration.
    RegisterWindow<W>(registry)
        .Field("CGroupBattle", &W::CGroupBattle)
        .Field("CGroupAdventure", &W::CGroupAdventure)
        .Field("TransHeroList", &W::TransHeroList)
        .Field("TransHeroActions", &W::TransHeroActions)
        .Field("TransSatiety", &W::TransSatiety)
        .Field("TransMoney", &W::TransMoney)
        .Field("TransQuests", &W::TransQuests)
        .Field("TransRound", &W::TransRound)
        .Field("TransTurnMarker", &W::TransTurnMarker)
        .Field("RTransTargets", &W::RTransTargets)
        .Field("RTransCellInfo", &W::RTransCellInfo)
        .Field("CellInfoSpeed", &W::CellInfoSpeed)
        .Field("TransitionEnemyInfo", &W::TransitionEnemyInfo)
        .Field("RTransBattleHP", &W::RTransBattleHP)
        .Field("RTransBattleNum", &W::RTransBattleNum)
        .Field("AreaInputReceiver", &W::AreaInputReceiver)
        .Field("BtnRevert", &W::BtnRevert)
        .Field("BtnDefense", &W::BtnDefense)
        .Field("BtnBag", &W::BtnBag)
        .Field("BtnSkill", &W::BtnSkill)
        .Field("BtnSettings", &W::BtnSettings)
        .Field("BtnEnd", &W::BtnEnd)
        .Field("BtnAdItem", &W::BtnAdItem)
        .Field("BtnAdEnter", &W::BtnAdEnter)
        .Field("BtnAdBack", &W::BtnAdBack)
        .Field("GLayoutWoldMapRef", &W::GLayoutWoldMapRef)
        .Field("RTransWorldMap", &W::RTransWorldMap)
        .Field("RTransPin", &W::RTransPin)
        .Field("RTransWorldCellSel", &W::RTransWorldCellSel)
        .Field("RTransWorldCellInfo", &W::RTransWorldCellInfo)
        .Field("CGroupWinPanel", &W::CGroupWinPanel)
        .Field("BtnBackToWorld", &W::BtnBackToWorld);
}

} // namespace dk
