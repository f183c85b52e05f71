#pragma once
// What a fallen enemy leaves behind, and the battle's drop tally.
#include <cstdint>
#include <functional>
#include <vector>

#include "config/Enemy.h"
#include "config/Tables.h"
#include "gamecore/Types.h"
#include "gamecore/ZDataBCreature.h"

// A uniform integer in [min, max), as the shared generator draws it.
using RandomRange = std::function<int(int min, int max)>;

// The items dropped, in draw order: a count from DropNumRange (both ends
// included), then per draw r in 0..99 against the running sum of the chances
// (the first entry whose sum reaches r); a draw past every sum gives nothing.
std::vector<std::int32_t> RollDrops(const cfg::Enemy& enemy, const RandomRange& random);

// One more of the item in the tally: its entry, or a new one at the end.
void TallyDrop(std::vector<ItemStack>& tally, std::int32_t itemID);

// The same record as one of the party's (not just the same hero row).
bool IsPartyMember(const ZDataBCreature& creature, const std::vector<ZCreatureRef>& party);
// What a creature leaves when it falls: a party member nothing, anyone else
// RollDrops of its enemy row.
std::vector<std::int32_t> DropsOfFallen(const ZDataBCreature& fallen, const std::vector<ZCreatureRef>& party,
                                        const cfg::Tables& config, const RandomRange& random);

// Moves the drops into the bag: empty stacks are removed first, then each drop
// adds to the first stack of its item or to a new stack at the end. Counts
// saturate at the 32-bit limit. The drops end empty.
void MergeDropsIntoBag(std::vector<ItemStack>& bag, std::vector<ItemStack>& drops);
