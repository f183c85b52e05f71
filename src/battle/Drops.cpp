#include "battle/Drops.h"

#include <algorithm>
#include <limits>

std::vector<std::int32_t> RollDrops(const cfg::Enemy& enemy, const RandomRange& random) {
    const std::int32_t low = enemy.DropMin(), high = enemy.DropMax();
    // high + 1 for an inclusive top end, without overflowing at the limit
    const int draws = high < low ? low : random(low, high == std::numeric_limits<int>::max() ? high : high + 1);
    std::vector<std::int32_t> items;
    for (int i = 0; i < draws; ++i) {
        const int r = random(0, 100);
        std::int64_t sum = 0;
        for (std::size_t e = 0; e < enemy.DropChance.size(); ++e) {
            const cfg::DropCandidate candidate = enemy.Drop(e);
            sum += candidate.Chance;
            if (r <= sum) {
                items.push_back(candidate.ItemID);
                break;
            }
        }
    }
    return items;
}

void TallyDrop(std::vector<Int2>& tally, std::int32_t itemID) {
    auto entry = std::find_if(tally.begin(), tally.end(), [itemID](const Int2& e) { return e.x == itemID; });
    if (entry == tally.end()) entry = tally.insert(tally.end(), Int2{itemID, 0});
    if (entry->y < std::numeric_limits<std::int32_t>::max()) ++entry->y;
}

bool IsPartyMember(const ZDataBCreature& creature, const std::vector<ZCreatureRef>& party) {
    return std::any_of(party.begin(), party.end(), [&](const ZCreatureRef& h) { return h.get() == &creature; });
}

std::vector<std::int32_t> DropsOfFallen(const ZDataBCreature& fallen, const std::vector<ZCreatureRef>& party,
                                        const cfg::Tables& config, const RandomRange& random) {
    if (IsPartyMember(fallen, party)) return {};
    return RollDrops(config.TbEnemy()[fallen.ID], random);
}

void MergeDropsIntoBag(std::vector<Int2>& bag, std::vector<Int2>& drops) {
    std::erase_if(bag, [](const Int2& stack) { return stack.y == 0; });
    for (const Int2& drop : drops) {
        auto stack = std::find_if(bag.begin(), bag.end(), [&](const Int2& s) { return s.x == drop.x; });
        if (stack == bag.end()) stack = bag.insert(bag.end(), Int2{drop.x, 0});
        const std::int64_t sum = std::int64_t{stack->y} + drop.y;
        stack->y = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                       std::numeric_limits<std::int32_t>::max()));
    }
    drops.clear();
}
