#pragma once
// A running "BattleBase" with a listener that stands in for the battle window:
// it answers the round banner with a finished or a delayed task and records
// the cells the enemy AI chooses. Levels are built in code: an open map and
// spawn points.
#include <fstream>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "battle/BattleComponents.h"
#include "gamecore/CoreComponents.h"
#include "framework/FrameworkComponents.h"
#include "battle/ZConfigLevelPoint.h"
#include "battle/ZMgrBattle.h"
#include "gamecore/ZMgrData.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlases.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Scheduler.h"
#include "engine/world/TileMap.h"
#include "framework/ZEStruct.h"
#include "framework/ZMgrEvent.h"
#include "framework/ui/ZMgrUI.h"
#include "support/EngineFixture.h"

namespace dktest {

class BattleTest : public EngineTest {
protected:
    struct Spawn {
        Int3 cell;
        std::int32_t id = 0; // 0 = hero slot
        ZEnumFaceTo face = ZEnumFaceTo::None;
    };

    void SetUp() override {
        // The base scene without its battle window, which would answer the bus beside the stand-in.
        std::ifstream in(std::string(DK_SOURCE_ASSET_DIR) + "/Scenes/BattleBase.json");
        nlohmann::json base = nlohmann::json::parse(in);
        for (auto& node : base["nodes"])
            if (node.value("name", "") == "Canvas") {
                node.erase("children");
                nlohmann::json kept = nlohmann::json::array();
                for (const auto& c : node["components"])
                    if (c["type"] != "ZUIInitWin") kept.push_back(c);
                node["components"] = kept;
            }
        baseDir.Write("Scenes/BattleBase.json", base.dump());
        Boot({baseDir.Path()});
        StartBase();
    }

    // "BattleBase" as the only scene, its adventure set up, the stand-in listening.
    void StartBase() {
        battleOvers = banners = 0;
        chosen.clear();
        numbers.clear();
        dk::RegisterCoreComponents(E().Components());
        dk::RegisterFrameworkComponents(E().Components(), E().Behaviours());
        dk::RegisterBattleComponents(E().Components(), E().Loader());
        auto load = E().Scenes().LoadScene("BattleBase", eng::LoadMode::Single);
        RunUntil([&] { return load->done; });
        ASSERT_TRUE(load->error.empty()) << load->error;
        ASSERT_TRUE(RunUntil([] { return ZMgrBattle::Ins && ZMgrBattle::Ins->IsAdventureReady(); }));
        mgr = ZMgrBattle::Ins;
        data = ZMgrData::Ins;
        Listen();
    }

    // Steps 1/60 s frames until `done` holds or `maxSeconds` of game time passed.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 300) {
        for (int i = 0; i < maxSeconds * 60; ++i) {
            if (done()) return true;
            E().Step();
        }
        return done();
    }
    template <class T>
    T Await(eng::Task<T> task, double maxSeconds = 300) {
        RunUntil([&] { return task.IsDone(); }, maxSeconds);
        EXPECT_TRUE(task.IsDone()) << "the flow did not finish";
        return task.Result();
    }

    // An open w x h map with its bottom-left corner at the origin, the spawn
    // points in this order, a new battle record, and the creatures placed.
    eng::TileMap& MakeLevel(int w, int h, const std::vector<Spawn>& spawns, std::int32_t roundLimit = 14) {
        tile.name = "草地";
        tile.sprite = &eng::Gfx().Atlases().GetSprite("SpriteAtlas", "tileGrass");
        eng::Scene& scene = E().Scenes().Adopt(std::make_unique<eng::Scene>("Level"), eng::LoadMode::Additive);
        eng::Node& walkable = scene.CreateRoot("Level").CreateChild("Walkable");
        auto& map = walkable.AddComponent<eng::TileMap>();
        eng::TileGrid grid;
        grid.width = w;
        grid.height = h;
        grid.cells.assign(static_cast<std::size_t>(w * h), eng::TileCell{&tile, 0});
        map.SetGrid(std::move(grid));
        eng::Node& points = walkable.CreateChild("Points");
        for (const Spawn& s : spawns) {
            eng::Node& node = points.CreateChild("Point");
            node.SetPosition({static_cast<float>(s.cell.x) + 0.5f, static_cast<float>(s.cell.y) + 0.5f, 0});
            auto& point = node.AddComponent<ZConfigLevelPoint>();
            point.SpawnID = s.id;
            point.FaceTo = s.face;
        }
        auto battle = std::make_shared<ZDataBattle>();
        battle->RoundLimit = roundLimit;
        data->Persist->BattleData = battle;
        mgr->MapWalkable = &map;
        Await(mgr->CreatureInit());
        return map;
    }

    ZDataBattle& Battle() { return *data->Persist->BattleData; }
    ZCreatureRef At(Int3 cell) {
        const ZCreatureRef* c = Battle().MapData.Find(cell);
        return c ? *c : nullptr;
    }
    eng::Node* NodeOf(const ZDataBCreature& c) { return mgr->TransCreature->FindChild(std::to_string(c.GUID)); }
    int BlockDepth() const { return ZMgrUI::Ins ? ZMgrUI::Ins->BlockDepth : -1; }

    ZMgrBattle* mgr = nullptr;
    ZMgrData* data = nullptr;
    double bannerSeconds = 0; // 0: the banner task is finished at once
    int banners = 0;
    TempDir baseDir;
    int battleOvers = 0;
    std::vector<Int3> chosen;
    std::vector<std::int32_t> numbers;

private:
    static eng::Task<void> Banner(double seconds) {
        if (seconds > 0) co_await eng::WaitSeconds(seconds);
    }

    void Listen() {
        ZMgrEvent& bus = *ZMgrEvent::Ins;
        bus.Regist<ZEStruct::RefreshBRoundNew>([this](ZEStruct::RefreshBRoundNew) {
            ++banners;
            return Banner(bannerSeconds);
        });
        bus.Regist<ZEStruct::BCellChoose>([this](ZEStruct::BCellChoose e) { chosen.push_back(e.Cell); });
        bus.Regist<ZEStruct::BattleOver>([this](ZEStruct::BattleOver) { ++battleOvers; });
        bus.Regist<ZEStruct::BFloatingNumShow>([this](ZEStruct::BFloatingNumShow e) { numbers.push_back(e.Num); });
    }

    eng::Tile tile;
};

} // namespace dktest
