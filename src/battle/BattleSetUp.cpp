#include "battle/BattleSetUp.h"

#include <array>
#include <memory>

namespace {

constexpr std::array<std::int32_t, 4> kPartyHeroIDs = {100001, 100002, 100003, 100004};
constexpr std::int32_t kStartSP = 5;
constexpr std::int32_t kStartSatiety = 100;

struct WorldCellSpec {
    Int2 cell;
    ZEnumWorldCellType type;
    std::vector<Int2> connected;
    std::int32_t scene;
};

} // namespace

void NewAdventure(ZDataPersist& persist, const cfg::Tables& config) {
    std::vector<ZCreatureRef> party;
    for (std::int32_t id : kPartyHeroIDs) {
        const cfg::Hero& row = config.TbHero()[id];
        auto hero = std::make_shared<ZDataBCreature>();
        hero->ID = id;
        hero->HP = row.HPMax;
        hero->SP = kStartSP;
        hero->Camp = 1;
        party.push_back(std::move(hero));
    }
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
    persist.WorldMap.Clear();
    for (const WorldCellSpec& c : cells)
        persist.WorldMap.Add(c.cell, ZDataWorldCell{c.cell, c.type, c.connected, c.scene});
    persist.HeroWorldCell = {4, 1};
}
