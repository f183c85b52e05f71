#pragma once
// What a fallen enemy leaves behind, and the battle's drop tally.
#include <cstdint>
#include <functional>
#include <vector>

#include "config/Enemy.h"
#include "gamecore/Types.h"

// A uniform integer in [min, max), as the shared generator draws it.
using RandomRange = std::function<int(int min, int max)>;

// The items dropped, in draw order: a count from DropNumRange (both ends
// included), then per draw r in 0..99 against the running sum of the chances
// (the first entry whose sum reaches r); a draw past every sum gives nothing.
std::vector<std::int32_t> RollDrops(const cfg::Enemy& enemy, const RandomRange& random);

// One more of the item in the tally: its entry, or a new one at the end.
void TallyDrop(std::vector<Int2>& tally, std::int32_t itemID);
