/*
 * Walks the world map's connections for drawing and judges, makes and pays the party's moves.
 * JudgeWorldCell names the reason for a refusal, while CanEnterWorldCell gives a plain yes or no.
 * MoveParty and PayWorldMove change the data without checking it, so the caller asks first.
 */
#include "battle/WorldMap.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

Int2 WorldMapStart(const WorldCellMap& map) {
    for (const auto& [at, cell] : map)
        if (cell.CType == ZEnumWorldCellType::Bonfire) return at;
    return {0, 0};
}

std::vector<Int2> WorldMapWalk(const WorldCellMap& map) {
    std::vector<Int2> drawn;
    const Int2 start = WorldMapStart(map);
    if (!map.Contains(start)) return drawn;
    // The start counts as seen from the outset, so a connection leading back to it does not queue
    // it twice.
    std::unordered_set<Int2> seen{start};
    std::deque<Int2> queue{start};
    while (!queue.empty()) {
        const Int2 c = queue.front();
        queue.pop_front();
        drawn.push_back(c);
        const ZDataWorldCell* cell = map.Find(c);
        if (!cell) continue; // a connection to a cell the map lacks is drawn as nothing further
        for (const Int2& next : cell->Connected)
            if (seen.insert(next).second) queue.push_back(next);
    }
    // A connection may name a cell the map does not have: it cannot be drawn.
    std::erase_if(drawn, [&](const Int2& c) { return !map.Contains(c); });
    return drawn;
}

bool IsLinkedFromParty(const ZDataPersist& persist, Int2 target) {
    const ZDataWorldCell* here = persist.WorldMap.Find(persist.HeroWorldCell);
    return here && std::find(here->Connected.begin(), here->Connected.end(), target) != here->Connected.end();
}

WorldCellVerdict JudgeWorldCell(const ZDataPersist& persist, Int2 cell) {
    if (!persist.WorldMap.Contains(cell)) return WorldCellVerdict::OffMap;
    if (!persist.WorldMap.Contains(persist.HeroWorldCell)) return WorldCellVerdict::PartyLost;
    if (cell == persist.HeroWorldCell) return WorldCellVerdict::Here;
    // Hunger is judged before distance: with satiety 9 an unlinked cell gives Hungry, not TooFar,
    // while 10 is enough to move.
    if (persist.Satiety < kWorldMoveCost) return WorldCellVerdict::Hungry;
    return IsLinkedFromParty(persist, cell) ? WorldCellVerdict::Reachable : WorldCellVerdict::TooFar;
}

bool CanEnterWorldCell(const ZDataPersist& persist, Int2 target) {
    // The map is asked as well, because a connection may name a cell that the map lacks.
    return IsLinkedFromParty(persist, target) && persist.Satiety >= kWorldMoveCost && persist.WorldMap.Contains(target);
}

void MoveParty(ZDataPersist& persist, Int2 target) {
    // The old cell is saved before it is overwritten; a party that loses its battle retreats
    // there.
    persist.HeroWorldCellOld = persist.HeroWorldCell;
    persist.HeroWorldCell = target;
}

void PayWorldMove(ZDataPersist& persist) { persist.Satiety -= kWorldMoveCost; }
