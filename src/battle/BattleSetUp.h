#pragma once
// A new adventure: full satiety, the party of four at full HP, the world map.
#include "config/Tables.h"
#include "gamecore/ZDataPersist.h"

// Bag, money and kitchen are left as they are. Hero rows missing from the
// table raise ConfigLookupError before anything changes.
void NewAdventure(ZDataPersist& persist, const cfg::Tables& config);
