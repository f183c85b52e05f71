/*
 * Moves ingredients between bag and board one unit at a time and does the page arithmetic for the
 * lists. A unit put on the board leaves the bag at once, and taking it off gives it back. Stacks
 * that reach 0 keep their entry until RemoveEmptyStacks, because the lists address stacks by
 * index. Lookups by ID use the first matching stack.
 */
#include "kitchen/KitchenStock.h"

#include <algorithm>
#include <limits>

#include "config/Item.h"

namespace kitchen {

std::optional<std::size_t> FindStack(const std::vector<ItemStack>& bag, std::int32_t itemID) {
    for (std::size_t i = 0; i < bag.size(); ++i)
        if (bag[i].Item == itemID) return i;
    return std::nullopt;
}

// The bag is checked before the board is touched, so a refusal leaves both unchanged. The result
// gives the board place and the stack index, which stays valid because the stack is not erased
// even at 0.
std::optional<BoardAdd> AddToBoard(std::vector<std::int32_t>& board, std::vector<ItemStack>& bag, std::int32_t itemID) {
    const auto stack = FindStack(bag, itemID);
    if (itemID == 0 || !stack || bag[*stack].Count <= 0) return std::nullopt;
    // Gaps left by RemoveFromBoard are filled first; the board grows only when it has none.
    auto freePlace = std::find(board.begin(), board.end(), 0);
    std::size_t place;
    if (freePlace != board.end()) {
        place = static_cast<std::size_t>(freePlace - board.begin());
    } else {
        if (board.size() >= kBoardPlaces) return std::nullopt;
        place = board.size();
        board.push_back(0);
    }
    board[place] = itemID;
    --bag[*stack].Count;
    return BoardAdd{place, *stack};
}

bool RemoveFromBoard(std::vector<std::int32_t>& board, std::vector<ItemStack>& bag, std::size_t place) {
    if (place >= board.size() || board[place] == 0) return false;
    const std::int32_t id = board[place];
    auto stack = std::find_if(bag.begin(), bag.end(), [id](const ItemStack& s) { return s.Item == 0 || s.Item == id; });
    if (stack == bag.end()) bag.push_back({id, 1});
    else *stack = {id, stack->Count + 1};
    board[place] = 0;
    return true;
}

// Clears the ID of a used-up stack but keeps its entry, so the stacks behind it hold their indexes
// and slots.
bool KeepEmptiedStackInPlace(std::vector<ItemStack>& bag, std::size_t stack) {
    if (stack >= bag.size() || bag[stack].Count != 0) return false;
    bag[stack] = {0, 0};
    return true;
}

void RemoveEmptyStacks(std::vector<ItemStack>& bag) {
    std::erase_if(bag, [](const ItemStack& s) { return s.Count <= 0; });
}

std::int32_t HaveOf(const std::vector<ItemStack>& bag, std::int32_t itemID) {
    if (itemID == 0) return bag.empty() ? 0 : bag.front().Count;
    const auto stack = FindStack(bag, itemID);
    return stack ? bag[*stack].Count : 0;
}

bool CanFillBoard(const std::vector<ItemStack>& bag, const cfg::Item& dish) {
    for (std::size_t j = 0; j < dish.Recipe.size(); ++j) {
        const cfg::RecipeEntry need = dish.Ingredient(j);
        const auto stack = FindStack(bag, need.ItemID);
        if (!stack || bag[*stack].Count < need.Count) return false;
    }
    return true;
}

bool IsShownStack(const ItemStack& stack) { return stack.Item != 0 && stack.Count > 0; }

std::int32_t PageCount(std::size_t count, std::int32_t perPage) {
    if (count == 0 || perPage <= 0) return 1;
    // Rounds up without a spare page: at 10 per page, 20 entries give 19 / 10 + 1 = 2 pages and 21
    // give 3.
    return static_cast<std::int32_t>((count - 1) / static_cast<std::size_t>(perPage) + 1);
}

std::int64_t SlotIndex(std::int32_t slot, std::int32_t page, std::int32_t perPage) {
    // Widened before multiplying, so a large page number cannot overflow.
    return slot + std::int64_t{perPage} * page;
}

// Stops at page 0 but knows no last page; ClampPage applies that limit.
std::int32_t StepPage(std::int32_t page, int delta) {
    if (delta < 0) return std::max(0, page - 1);
    return page < std::numeric_limits<std::int32_t>::max() ? page + 1 : page;
}

// At 10 per page, page 2 with 20 entries left becomes page 1. The selection is dropped only when
// the page moves, and true tells the caller that it did.
bool ClampPage(std::int32_t& page, std::int32_t& index, std::size_t count, std::int32_t perPage) {
    const std::int32_t pages = PageCount(count, perPage);
    if (page < pages) return false;
    page = pages - 1;
    index = -1;
    return true;
}

} // namespace kitchen
