/*
 * One pass over the dishes picks the covered one with the largest unit total; a second tests the
 * board against that dish alone.
 */
#include "kitchen/RecipeRule.h"

#include <algorithm>

#include "config/ContentIDs.h"

namespace kitchen {

std::int32_t ChooseDish(const std::vector<std::int32_t>& board, const std::vector<const cfg::Item*>& dishes) {
    const cfg::Item* best = nullptr;
    std::int64_t bestTotal = 0;
    for (const cfg::Item* dish : dishes) {
        if (!dish || dish->ID == 0) continue;
        std::int64_t total = 0;
        bool qualifies = true;
        for (std::size_t i = 0; i < dish->Recipe.size() && qualifies; ++i) {
            const cfg::RecipeEntry entry = dish->Ingredient(i);
            const auto have = std::count(board.begin(), board.end(), entry.ItemID);
            if (have < entry.Count) qualifies = false;
            else total += entry.Count;
        }
        // The strict comparison keeps the earlier dish on a tie and, as bestTotal starts at 0,
        // shuts out an empty recipe.
        if (qualifies && total > bestTotal) {
            best = dish;
            bestTotal = total;
        }
    }
    if (!best) return cfg::FailedDishID;
    // Surplus units pass: for a recipe of two of item 5, board 5, 5, 5 cooks, while 5, 5, 7 fails
    // without trying the runner-up.
    for (const std::int32_t onBoard : board) {
        bool named = false;
        for (std::size_t i = 0; i < best->Recipe.size() && !named; ++i) named = best->Ingredient(i).ItemID == onBoard;
        if (!named) return cfg::FailedDishID;
    }
    return best->ID;
}

} // namespace kitchen
