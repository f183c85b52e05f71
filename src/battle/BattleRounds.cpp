/*
 * StartRound advances the counter first, and the overtime test then uses the new number, so with a
 * limit of 10 the first penalty falls in round 11.
 */
#include "battle/BattleRounds.h"

#include <cstdint>
#include <limits>

#include "config/ContentIDs.h"

using namespace battle_rules;

std::vector<ZCreatureRef> EnemyRoundActors(const CreatureMap& field) {
    std::vector<ZCreatureRef> actors;
    for (const auto& [cell, creature] : field)
        if (creature->Camp != Camp::Hero) actors.push_back(creature);
    return actors;
}

void StartRound(ZDataBattle& battle, std::int32_t& satiety) {
    if (battle.Round < std::numeric_limits<std::int32_t>::max()) ++battle.Round;
    // With the penalty of 5, a satiety of 7 becomes 2 and one of 3 becomes 0.
    if (IsOvertime(battle.Round, battle.RoundLimit)) satiety = satiety < kOvertimePenalty ? 0 : satiety - kOvertimePenalty;
    battle.SelCreature.reset();
    for (auto& [cell, creature] : battle.MapData) {
        creature->IsMoved = false;
        // The sum is made in 64 bits so that it cannot overflow before the cap.
        const std::int64_t gained = std::int64_t{creature->SP} + kSPPerRound;
        creature->SP = gained < cfg::MaxSP ? static_cast<std::int32_t>(gained) : cfg::MaxSP;
    }
}
