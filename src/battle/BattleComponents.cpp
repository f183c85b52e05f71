/*
 * Connects the battle's components to the engine in two ways. RegisterBattleComponents ties type
 * and field names to classes and member pointers, and hands DecorateLevel to the level format.
 * DecorateLevel then copies the numbers of the engine's LevelInfo and SpawnPoint components into
 * the battle's own components on the same nodes, so battle code can read those instead.
 */
#include "battle/BattleComponents.h"

#include "battle/BattleCamera.h"
#include "battle/GridRePos.h"
#include "battle/LevelInit.h"
#include "battle/ZConfigLevelPoint.h"
#include "battle/ZMgrBattle.h"
#include "battle/ZUnitCreature.h"
#include "engine/Errors.h"
#include "engine/scene/Node.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/world/LevelInfo.h"
#include "engine/world/TileMap.h"
#include "engine/world/LevelScene.h"
#include "engine/world/SpawnPoint.h"

namespace {

// Components added from code are given their type name by hand here, with the same strings that
// the registration below uses; keep the two in step.
template <class T>
T& AddNamed(eng::Node& node, const char* typeName) {
    T& c = node.AddComponent<T>();
    c.SetTypeName(typeName);
    return c;
}

// The level loader reads the map; the battle's own components carry its numbers.
void DecorateLevel(eng::Node& root) {
    auto& init = AddNamed<LevelInit>(root, "LevelInit");
    // A root without LevelInfo is accepted, and RoundLimit then keeps the default of LevelInit.
    if (const auto* info = root.GetComponent<eng::LevelInfo>()) init.RoundLimit = info->RoundLimit;
    // The spawn points are all collected before the loop adds components to their nodes.
    std::vector<eng::SpawnPoint*> spawns;
    root.GetComponentsInChildren(spawns, true);
    for (eng::SpawnPoint* spawn : spawns) {
        auto& point = AddNamed<ZConfigLevelPoint>(spawn->GetNode(), "ZConfigLevelPoint");
        point.SpawnID = spawn->SpawnID;
        const auto face = ParseFaceTo(spawn->FaceTo);
        // An unknown facing stops the set-up with an error naming the spawn point. Components
        // already added to the root and to earlier spawn points are not taken back here.
        if (!face) throw eng::EngineError(spawn->Describe() + ": FaceTo \"" + spawn->FaceTo + "\" is not a facing");
        point.FaceTo = *face;
    }
}

} // namespace

// The strings are the names the registry knows these types and fields by, so renaming a C++ member
// leaves its string as it is.
void RegisterBattleComponents(eng::ComponentRegistry& registry, eng::SceneLoader& loader) {
    registry.Register<ZMgrBattle>("ZMgrBattle")
        .Field("TransCreature", &ZMgrBattle::TransCreature)
        .Field("TransSkillFX", &ZMgrBattle::TransSkillFX)
        .Field("PrefabDrop", &ZMgrBattle::PrefabDrop)
        .Field("TransUsableCells", &ZMgrBattle::TransUsableCells)
        .Field("TransSelFrame", &ZMgrBattle::TransSelFrame)
        .Field("ObjYOffsetPercent", &ZMgrBattle::ObjYOffsetPercent);
    registry.Register<LevelInit>("LevelInit").Field("RoundLimit", &LevelInit::RoundLimit);
    registry.Register<ZConfigLevelPoint>("ZConfigLevelPoint")
        .Field("SpawnID", &ZConfigLevelPoint::SpawnID)
        .Field("FaceTo", &ZConfigLevelPoint::FaceTo);
    registry.Register<ZUnitCreature>("ZUnitCreature");
    registry.Register<ZUnitHero>("ZUnitHero");
    registry.Register<GridRePos>("GridRePos").Field("grid", &GridRePos::grid);
    registry.Register<BattleCamera>("BattleCamera")
        .Field("ReferenceResolution", &BattleCamera::ReferenceResolution)
        .Field("MarginLeft", &BattleCamera::MarginLeft)
        .Field("MarginRight", &BattleCamera::MarginRight)
        .Field("MarginTop", &BattleCamera::MarginTop)
        .Field("MarginBottom", &BattleCamera::MarginBottom)
        .Field("Padding", &BattleCamera::Padding);
    eng::RegisterLevelFormat(loader, DecorateLevel);
}
