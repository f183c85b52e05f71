// The battle's costs: the range flood and the manager's range display on a
// big open map, the enemy AI's decisions for a crowd of enemies (against the
// hashed distance map rebuilt per enemy it replaced), and a whole
// scripted fight of the first level, headless, in game time against wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <unordered_map>

#include "GameOptions.h"
#include "app/ToolComponents.h"
#include "battle/BattleAI.h"
#include "battle/BattleRange.h"
#include "battle/BattleRounds.h"
#include "battle/ZMgrBattle.h"
#include "battle/ZPathFinding.h"
#include "gamecore/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlases.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/world/TileMap.h"
#include "framework/ZEStruct.h"
#include "framework/ZMgrEvent.h"
#include "framework/ui/ZMgrUI.h"

namespace {

HasTileFn OpenMap(int size) {
    return [size](Int3 c) { return c.x >= 0 && c.y >= 0 && c.x < size && c.y < size && c.z == 0; };
}

void BM_FloodRange10On128(benchmark::State& state) {
    const HasTileFn map = OpenMap(128);
    CreatureMap field;
    CellSet cells;
    for (auto _ : state) {
        FloodRange(cells, {{64, 64, 0}, 10, false, Camp::Enemy}, map, field);
        benchmark::DoNotOptimize(cells.Size());
    }
    state.counters["cells"] = static_cast<double>(cells.Size());
}
BENCHMARK(BM_FloodRange10On128)->Unit(benchmark::kMicrosecond);

// The heroes' distance map as it was: a hash map rebuilt for every enemy.
// Kept as the baseline the flat map is measured against.
std::unordered_map<Int3, std::int32_t> HashedHeroDistances(const CreatureMap& field, const HasTileFn& hasTile) {
    std::unordered_map<Int3, std::int32_t> distance;
    std::deque<Int3> queue;
    for (const auto& [cell, creature] : field) {
        if (creature->Camp == Camp::Enemy) continue;
        distance.emplace(cell, 0);
        queue.push_back(cell);
    }
    while (!queue.empty()) {
        const Int3 from = queue.front();
        queue.pop_front();
        const std::int32_t steps = distance.at(from) + 1;
        for (const Int3& dir : ZPathFinding::Dir4) {
            const Int3 cell = from + dir;
            if (!hasTile(cell) || distance.contains(cell)) continue;
            if (const ZCreatureRef* c = field.Find(cell); c && (*c)->Camp != Camp::Enemy) continue;
            distance.emplace(cell, steps);
            queue.push_back(cell);
        }
    }
    return distance;
}

// Four heroes along the bottom edge and 30 enemies spread over the map.
std::vector<ZCreatureRef> Crowd(CreatureMap& field, int size) {
    for (int i = 0; i < 4; ++i) {
        auto hero = std::make_shared<ZDataBCreature>();
        hero->Camp = Camp::Hero;
        hero->Cell = {2 + i * 3, 2, 0};
        field.Add(hero->Cell, hero);
    }
    std::vector<ZCreatureRef> enemies;
    for (int i = 0; i < 30; ++i) {
        auto enemy = std::make_shared<ZDataBCreature>();
        enemy->Camp = Camp::Enemy;
        enemy->Cell = {(10 + (i % 10) * 5) * size / 64, (30 + (i / 10) * 10) * size / 64, 0};
        field.Add(enemy->Cell, enemy);
        enemies.push_back(enemy);
    }
    return enemies;
}

// The enemies' choices of one round without their animation: for each of 30
// enemies its neighbours, its movement range and its destination. The
// distance map is built once for the round, as the battle manager does.
void BM_AIDecision30Enemies(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const HasTileFn map = OpenMap(size);
    CreatureMap field;
    const std::vector<ZCreatureRef> enemies = Crowd(field, size);
    CellSet range;
    for (auto _ : state) {
        const DistanceMap distance = HeroDistances(field, map, GridBounds{0, 0, size, size});
        for (const ZCreatureRef& enemy : enemies) {
            benchmark::DoNotOptimize(AdjacentHero(enemy->Cell, field));
            FloodRange(range, {enemy->Cell, 3, false, Camp::Hero}, map, field);
            benchmark::DoNotOptimize(ChooseDestination(range, field, distance));
        }
    }
    state.counters["enemies"] = 30;
}
BENCHMARK(BM_AIDecision30Enemies)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

// The same round as before: the hashed distance map rebuilt for every enemy.
void BM_AIDecision30EnemiesHashedBaseline(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const HasTileFn map = OpenMap(size);
    CreatureMap field;
    const std::vector<ZCreatureRef> enemies = Crowd(field, size);
    CellSet range;
    for (auto _ : state) {
        for (const ZCreatureRef& enemy : enemies) {
            benchmark::DoNotOptimize(AdjacentHero(enemy->Cell, field));
            FloodRange(range, {enemy->Cell, 3, false, Camp::Hero}, map, field);
            const auto distance = HashedHeroDistances(field, map);
            benchmark::DoNotOptimize(distance.size());
        }
    }
    state.counters["enemies"] = 30;
}
BENCHMARK(BM_AIDecision30EnemiesHashedBaseline)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

// Answers the round banner at once, as the battle window does.
void StandInForTheWindow(bool& over) {
    ZMgrEvent& bus = *ZMgrEvent::Ins;
    bus.Regist<ZEStruct::RefreshBRoundNew>([](ZEStruct::RefreshBRoundNew) { return eng::CompletedTask(); });
    bus.Regist<ZEStruct::BattleOver>([&over](ZEStruct::BattleOver) { over = true; });
}

// The player's side: every hero hits the first enemy in reach with its first
// skill while it can pay; nobody moves. Then the round ends.
eng::Task<void> PlayHeroRound(ZMgrBattle& mgr, ZMgrData& data) {
    ZDataBattle& battle = *data.Persist->BattleData;
    std::vector<ZCreatureRef> heroes;
    for (auto& [cell, c] : battle.MapData)
        if (c->Camp == Camp::Hero) heroes.push_back(c);
    for (const ZCreatureRef& hero : heroes) {
        const cfg::Skill& skill = data.Config->TbSkills()[data.Config->TbHero()[hero->ID].Skills.front()];
        while (hero->HP > 0 && hero->SP >= skill.SPCost && !battle.IsOver) {
            mgr.ShowRange({hero->Cell, skill.UseRange, true, Camp::None});
            std::optional<Int3> target;
            for (const Int3& cell : data.Temp->ActionCells)
                if (const ZCreatureRef* c = battle.MapData.Find(cell); c && (*c)->Camp == Camp::Enemy) {
                    target = cell;
                    break;
                }
            if (!target || !co_await mgr.UseSkill(hero, skill.ID, *target)) break;
        }
    }
    co_await mgr.RoundNext();
}

void BM_WholeBattleOfTheFirstLevel(benchmark::State& state) {
    double gameSeconds = 0, frames = 0, rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::EngineOptions options;
        options.seed = 7;
        eng::Engine engine(options);
        dk::RegisterProgramComponents(engine);
        auto base = engine.Scenes().LoadScene("BattleBase");
        while (!base->done || !ZMgrBattle::Ins || !ZMgrBattle::Ins->IsAdventureReady()) engine.Step();
        bool over = false;
        StandInForTheWindow(over);
        engine.Scenes().LoadScene("100001", eng::LoadMode::Additive);
        auto& persist = *ZMgrData::Ins->Persist;
        while (!persist.BattleData || persist.BattleData->Round < 1) engine.Step();
        const double start = engine.Clock().TimeSinceStart();
        const auto startFrame = engine.Clock().FrameCount();
        state.ResumeTiming();

        while (!over) {
            while (!(IsHeroRound(persist.BattleData->Round) && ZMgrUI::Ins->BlockDepth == 0)) engine.Step();
            if (persist.BattleData->IsOver) {
                ZMgrBattle::Ins->StartTask(ZMgrBattle::Ins->RoundNext());
                break;
            }
            auto round = PlayHeroRound(*ZMgrBattle::Ins, *ZMgrData::Ins);
            while (!round.IsDone()) engine.Step();
            round.Result();
        }

        state.PauseTiming();
        gameSeconds += engine.Clock().TimeSinceStart() - start;
        frames += static_cast<double>(engine.Clock().FrameCount() - startFrame);
        rounds += persist.BattleData->Round;
        state.ResumeTiming();
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["rounds"] = benchmark::Counter(rounds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeBattleOfTheFirstLevel)->Unit(benchmark::kMillisecond);

// The manager's range display, markers included, on a 128 x 128 open map.
void BM_ShowRange10On128(benchmark::State& state) {
    eng::Engine engine(GameOptions());
    dk::RegisterProgramComponents(engine);
    auto base = engine.Scenes().LoadScene("BattleBase");
    while (!base->done || !ZMgrBattle::Ins || !ZMgrBattle::Ins->IsAdventureReady()) engine.Step();
    static eng::Tile tile;
    tile.name = "草地";
    tile.sprite = &eng::Gfx().Atlases().GetSprite("SpriteAtlas", "tileGrass");
    eng::Scene& level = engine.Scenes().Adopt(std::make_unique<eng::Scene>("Open"), eng::LoadMode::Additive);
    auto& map = level.CreateRoot("Open").CreateChild("Walkable").AddComponent<eng::TileMap>();
    eng::TileGrid grid;
    grid.width = grid.height = 128;
    grid.cells.assign(128 * 128, eng::TileCell{&tile, 0});
    map.SetGrid(std::move(grid));
    ZMgrData::Ins->Persist->BattleData = std::make_shared<ZDataBattle>();
    ZMgrBattle::Ins->MapWalkable = &map;
    ZMgrBattle::Ins->ShowRange({{64, 64, 0}, 10, false, Camp::Enemy}); // the markers are made once
    for (auto _ : state) ZMgrBattle::Ins->ShowRange({{64, 64, 0}, 10, false, Camp::Enemy});
    state.counters["cells"] = static_cast<double>(ZMgrData::Ins->Temp->ActionCells.Size());
}
BENCHMARK(BM_ShowRange10On128)->Unit(benchmark::kMicrosecond);

} // namespace
