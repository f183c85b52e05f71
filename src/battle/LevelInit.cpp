#include "battle/LevelInit.h"

#include "battle/ZMgrBattle.h"
#include "gamecore/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/TileMap.h"
#include "framework/ui/ZMgrUI.h"

void LevelInit::Awake() { StartTask(StartLevel()); }

eng::Task<void> LevelInit::StartLevel() {
    if (!ZMgrUI::Ins) {
        co_await eng::Await(eng::Engine::Current().Scenes().LoadScene(ZMgrBattle::kBaseScene, eng::LoadMode::Additive));
    }
    ZMgrBattle* battle = ZMgrBattle::Ins;
    // Beside a scene without a battle manager (the demo's wanderers) a level is only scenery.
    if (!battle) co_return;
    if (!ZMgrData::Ins) throw eng::EngineError(Describe() + ": no data manager to start the battle with");
    auto record = std::make_shared<ZDataBattle>();
    record->RoundLimit = RoundLimit;
    ZMgrData::Ins->Persist->BattleData = record;
    eng::Node& walkable = GetNode().Require("Walkable");
    battle->MapWalkable = &walkable.RequireComponent<eng::TileMap>();
    co_await battle->CreatureInit();
    battle->StartTask(battle->RoundNext());
}
