#pragma once
// A new adventure: full satiety, the party of four at full HP, the world map.
#include <optional>
#include <string>
#include <vector>

#include "config/Tables.h"
#include "gamecore/ZDataPersist.h"

// A hero of the party or an enemy of a level as it enters: full HP and SP.
ZCreatureRef NewHero(const cfg::Hero& row);
ZCreatureRef NewEnemy(const cfg::Enemy& row);

// Who stands on a level's spawn point at the start, and the template that shows it.
struct SpawnPlacement {
    ZCreatureRef Creature;
    std::string Template; // "Prefab/Enemy/…" or "Prefab/Hero/…"
};

// One entry per spawn point, in the level's order, by its SpawnID: a non-zero
// ID is a new enemy of that row; 0 is a hero point, which takes the party's
// members in order; a hero point left when the party has run out stays empty.
// An ID the enemy table lacks raises ConfigLookupError.
std::vector<std::optional<SpawnPlacement>> PlaceSpawns(const std::vector<std::int32_t>& spawnIDs,
                                                       const std::vector<ZCreatureRef>& party, const cfg::Tables& config);

// Bag, money and kitchen are left as they are. Hero rows missing from the
// table raise ConfigLookupError before anything changes.
void NewAdventure(ZDataPersist& persist, const cfg::Tables& config);

// The party after a battle: the fallen get up with 1 HP, everyone's SP is
// full again and the battle record goes. When nobody was standing the party
// retreats to the cell it came from; true then.
bool SettlePartyAfterBattle(ZDataPersist& persist);
