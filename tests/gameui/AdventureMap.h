#pragma once
// The five-cell world map of a new adventure, with the party on the bonfire,
// for window tests that start without the battle manager.
#include "gamecore/ZDataPersist.h"

namespace dktest {

inline void AddAdventureMap(ZDataPersist& p) {
    auto add = [&](Int2 c, ZEnumWorldCellType t, std::vector<Int2> to, int scene) {
        p.WorldMap.Add(c, ZDataWorldCell{c, t, std::move(to), scene});
    };
    add({4, 1}, ZEnumWorldCellType::Bonfire, {{4, 2}}, 100001);
    add({4, 2}, ZEnumWorldCellType::Enemy, {{3, 3}, {5, 3}}, 100001);
    add({3, 3}, ZEnumWorldCellType::Enemy, {{4, 4}}, 100002);
    add({5, 3}, ZEnumWorldCellType::EnemyElite, {{4, 4}}, 100003);
    add({4, 4}, ZEnumWorldCellType::EnemyBoss, {}, 100004);
    p.HeroWorldCell = {4, 1};
}

} // namespace dktest
