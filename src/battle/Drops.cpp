/*
 * Rolls what a fallen creature leaves, counts it in a tally and later empties that tally into the
 * bag. DropsOfFallen screens out party members and hands other creatures to RollDrops, while
 * TallyDrop and MergeDropsIntoBag keep one stack per item they add.
 */
#include "battle/Drops.h"

#include <algorithm>
#include <limits>

#include "gamecore/Saturating.h"

std::vector<std::int32_t> RollDrops(const cfg::Enemy& enemy, const RandomRange& random) {
    // A reversed range such as low 3, high 1 gives 3 draws without asking the generator.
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
            // With chances 30 and 20, r = 45 passes the first sum, 30, and stops at the second,
            // 50; r = 70 yields nothing.
            if (r <= sum) {
                items.push_back(candidate.ItemID);
                break;
            }
        }
    }
    return items;
}

void TallyDrop(std::vector<ItemStack>& tally, std::int32_t itemID) {
    auto entry = std::find_if(tally.begin(), tally.end(), [itemID](const ItemStack& e) { return e.Item == itemID; });
    if (entry == tally.end()) entry = tally.insert(tally.end(), ItemStack{itemID, 0});
    entry->Count = SaturatingAdd(entry->Count, 1);
}

bool IsPartyMember(const ZDataBCreature& creature, const std::vector<ZCreatureRef>& party) {
    // Compares addresses, so an equal copy of a hero's record does not count as a member.
    return std::any_of(party.begin(), party.end(), [&](const ZCreatureRef& h) { return h.get() == &creature; });
}

std::vector<std::int32_t> DropsOfFallen(const ZDataBCreature& fallen, const std::vector<ZCreatureRef>& party,
                                        const cfg::Tables& config, const RandomRange& random) {
    if (IsPartyMember(fallen, party)) return {};
    return RollDrops(config.TbEnemy()[fallen.ID], random);
}

void MergeDropsIntoBag(std::vector<ItemStack>& bag, std::vector<ItemStack>& drops) {
    std::erase_if(bag, [](const ItemStack& stack) { return stack.Count == 0; });
    // Stacks added here are found again by later drops of the same item.
    for (const ItemStack& drop : drops) {
        auto stack = std::find_if(bag.begin(), bag.end(), [&](const ItemStack& s) { return s.Item == drop.Item; });
        if (stack == bag.end()) stack = bag.insert(bag.end(), ItemStack{drop.Item, 0});
        stack->Count = SaturatingAdd(stack->Count, drop.Count);
    }
    drops.clear();
}
