#pragma once
// A new adventure: full satiety, the party of four at full HP, the world map.
#include "config/Tables.h"
#include "gamecore/ZDataPersist.h"

// A hero of the party or an enemy of a level as it enters: full HP and SP.
ZCreatureRef NewHero(const cfg::Hero& row);
ZCreatureRef NewEnemy(const cfg::Enemy& row);

// Bag, money and kitchen are left as they are. Hero rows missing from the
// table raise ConfigLookupError before anything changes.
void NewAdventure(ZDataPersist& persist, const cfg::Tables& config);

// The party after a battle: the fallen get up with 1 HP, everyone's SP is
// full again and the battle record goes. When nobody was standing the party
// retreats to the cell it came from; true then.
bool SettlePartyAfterBattle(ZDataPersist& persist);
