#pragma once
// State of the running game: party, bag, money, satiety, kitchen, world map
// and the current battle. A new game replaces it; the run's save keeps it
// between sessions (gamecore/SaveFile).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamecore/Types.h"
#include "gamecore/ZDataBCreature.h"
#include "gamecore/ZDataBattle.h"
#include "gamecore/ZDataWorldCell.h"

struct ZDataPersist {
    std::optional<std::string> SaveTime; // when the run was last saved (UTC, ISO 8601)
    std::int32_t Month = 1;
    std::int32_t Day = 0;                // days in the kitchen so far; each arrival adds one
    std::optional<std::string> DFile;    // reserved for dialogue
    std::int32_t DID = -1;               // reserved for dialogue; -1 = none
    std::int32_t DIndex = 0;             // reserved for dialogue
    std::vector<ZCreatureRef> Heroes;    // the party; shared with the battle field
    std::vector<ItemStack> ItemsInBag;   // Item 0 = an emptied stack
    std::int32_t Satiety = 100;          // percent
    std::shared_ptr<ZDataBattle> BattleData; // null outside a battle
    std::int32_t Money = 5000;
    std::int32_t GuestID = 0;
    std::vector<ItemStack> DishList;     // dishes cooked for the guest
    std::vector<std::int32_t> ItemsOnCutboard; // item IDs by board place; 0 = free place
    WorldCellMap WorldMap;
    Int2 HeroWorldCell;
    Int2 HeroWorldCellOld;
    std::vector<ItemStack> DropItems;    // drop tally of the current battle, one entry per item
    std::int32_t BossesDefeated = 0;     // boss battles won in this run
};
