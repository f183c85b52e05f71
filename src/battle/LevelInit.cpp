/*
 * Starts a level's battle in a fixed order: base scene, battle record, walkable map, creatures,
 * first round. CreatureInit reads both the record and the map, so they are stored before it runs.
 * An exception while the map is found or the creatures are placed ends in Fail, which undoes the
 * record and the placed nodes.
 */
#include "battle/LevelInit.h"

#include "battle/ZMgrBattle.h"
#include "gamecore/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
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
    // Cleared so that an error left by an earlier level is not taken for this one's.
    ZMgrData::Ins->LevelError.clear();
    std::string failure;
    try {
        eng::Node& walkable = GetNode().Require("Walkable");
        battle->MapWalkable = &walkable.RequireComponent<eng::TileMap>();
        eng::Task<void> placed = battle->CreatureInit();
        co_await placed;
    } catch (const std::exception& e) {
        // The text is copied because the exception object ends with the handler.
        failure = e.what();
    }
    if (failure.empty()) {
        // The rounds run as a task of the battle manager and are not awaited, so this coroutine
        // ends here.
        battle->StartTask(battle->RoundNext());
        co_return;
    }
    // A level that cannot set up its battle is a broken file, not a battle that never starts.
    Fail(*battle, failure);
}

void LevelInit::Fail(ZMgrBattle& battle, const std::string& why) {
    const std::string& file = GetNode().SourceFile();
    ZMgrData::Ins->LevelError = (file.empty() ? GetNode().Describe() : file) + ": the battle cannot be set up: " + why;
    eng::Log::Error(ZMgrData::Ins->LevelError);
    ZMgrData::Ins->Persist->BattleData = nullptr;
    // Creatures placed before the failure hang below the battle manager's node, not the level's,
    // so they are removed separately from the scene.
    if (eng::Node* creatures = battle.TransCreature.TryGet())
        for (auto& child : creatures->Children()) child->Destroy();
    if (eng::Scene* scene = GetNode().GetScene()) eng::Engine::Current().Scenes().UnloadScene(scene->Name());
}
