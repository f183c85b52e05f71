#pragma once
// Small fields for the battle's rule tables: a creature put on a cell, and a
// 9 x 9 map open everywhere but the given holes.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/BattleRange.h"
#include "gamecore/ZDataBattle.h"

namespace dktest {

inline ZCreatureRef Put(CreatureMap& field, Int3 cell, Camp camp, std::int32_t hp = 10) {
    auto c = std::make_shared<ZDataBCreature>();
    c->Cell = cell;
    c->Camp = camp;
    c->HP = hp;
    field.Add(cell, c);
    return c;
}

inline HasTileFn OpenMap(std::vector<Int3> holes = {}) {
    return [holes](Int3 c) {
        if (c.x < 0 || c.y < 0 || c.x > 8 || c.y > 8 || c.z != 0) return false;
        for (const Int3& h : holes)
            if (h == c) return false;
        return true;
    };
}

} // namespace dktest
