/*
 * Builds the persistent state of a new adventure, places creatures on a level's spawn points, and
 * settles the party after a battle. Heroes are shared pointers: PlaceSpawns hands out the party's
 * own objects, so damage taken through them is what SettlePartyAfterBattle finds when given the
 * same party. Enemies are created new for each spawn.
 */
#include "battle/BattleSetUp.h"

#include <memory>

#include "config/ContentIDs.h"

namespace {

constexpr std::int32_t kStartSatiety = 100;

struct WorldCellSpec {
    Int2 cell;
    ZEnumWorldCellType type;
    std::vector<Int2> connected;
    std::int32_t scene;
};

ZCreatureRef NewCreature(std::int32_t id, std::int32_t hpMax, Camp camp) {
    auto creature = std::make_shared<ZDataBCreature>();
    creature->ID = id;
    creature->HP = hpMax;
    creature->SP = cfg::MaxSP;
    creature->Camp = camp;
    return creature;
}

} // namespace

ZCreatureRef NewHero(const cfg::Hero& row) { return NewCreature(row.ID, row.HPMax, Camp::Hero); }
ZCreatureRef NewEnemy(const cfg::Enemy& row) { return NewCreature(row.ID, row.HPMax, Camp::Enemy); }

// The result has one entry per spawn ID, in the same order. For IDs 0, 7, 0, 0 and a party of two
// it holds the first hero, enemy 7, the second hero and an empty entry.
std::vector<std::optional<SpawnPlacement>> PlaceSpawns(const std::vector<std::int32_t>& spawnIDs,
                                                       const std::vector<ZCreatureRef>& party, const cfg::Tables& config) {
    std::vector<std::optional<SpawnPlacement>> placed;
    std::size_t nextHero = 0;
    for (const std::int32_t id : spawnIDs) {
        if (id != 0) {
            const cfg::Enemy& row = config.TbEnemy()[id];
            placed.push_back(SpawnPlacement{NewEnemy(row), "Prefab/Enemy/" + row.Prefab});
        } else if (nextHero < party.size()) {
            const ZCreatureRef& hero = party[nextHero++];
            placed.push_back(SpawnPlacement{hero, "Prefab/Hero/" + config.TbHero()[hero->ID].Prefab});
        } else {
            placed.emplace_back();
        }
    }
    return placed;
}

void NewAdventure(ZDataPersist& persist, const cfg::Tables& config) {
    // The party is built aside, so a missing hero row throws before persist has been touched.
    std::vector<ZCreatureRef> party;
    for (std::int32_t id : cfg::PartyHeroIDs) party.push_back(NewHero(config.TbHero()[id]));
    persist.Satiety = kStartSatiety;
    persist.Heroes = std::move(party);

    using enum ZEnumWorldCellType;
    const WorldCellSpec cells[] = {
        {{4, 1}, Bonfire, {{4, 2}}, 100001},
        {{4, 2}, Enemy, {{3, 3}, {5, 3}}, 100001},
        {{3, 3}, Enemy, {{4, 4}}, 100002},
        {{5, 3}, EnemyElite, {{4, 4}}, 100003},
        {{4, 4}, EnemyBoss, {}, 100004},
    };
    // Cleared first so that no cell of an earlier adventure remains among the new ones.
    persist.WorldMap.Clear();
    for (const WorldCellSpec& c : cells)
        persist.WorldMap.Add(c.cell, ZDataWorldCell{c.cell, c.type, c.connected, c.scene});
    persist.HeroWorldCell = {4, 1};
}

// Returns true when the party lost, meaning that no hero had HP left; an empty party counts as
// lost too.
bool SettlePartyAfterBattle(ZDataPersist& persist) {
    bool anyStood = false;
    for (const ZCreatureRef& hero : persist.Heroes) {
        // Whether a hero stood must be judged on the HP before it is raised to 1. Afterwards all
        // would seem to have stood, and the step back to the former world cell would not happen.
        if (hero->HP < 1) hero->HP = 1;
        else anyStood = true;
        hero->SP = cfg::MaxSP;
    }
    persist.BattleData.reset();
    if (!anyStood) persist.HeroWorldCell = persist.HeroWorldCellOld;
    return !anyStood;
}
