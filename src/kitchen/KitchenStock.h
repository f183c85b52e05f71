#pragma once
// The bag and the cutting board as plain lists: putting an item on the board,
// taking it back, removing used-up stacks, and paging the lists.
#include <cstdint>
#include <optional>
#include <vector>

#include "gamecore/Types.h"

namespace cfg {
struct Item;
}

namespace kitchen {

inline constexpr std::size_t kBoardPlaces = 8;
inline constexpr std::int32_t kItemsPerPage = 18;
inline constexpr std::int32_t kDishesPerPage = 6;

// Index of the first stack of this item, whatever its count.
std::optional<std::size_t> FindStack(const std::vector<ItemStack>& bag, std::int32_t itemID);

struct BoardAdd {
    std::size_t place; // board place the item went to
    std::size_t stack; // bag stack it came from
};
// One unit of `itemID` from its first bag stack onto the first free board
// place (a freed place first, else a new one while fewer than eight are in
// use). Nothing changes and nothing is returned when the board is full or the
// bag holds none of it.
std::optional<BoardAdd> AddToBoard(std::vector<std::int32_t>& board, std::vector<ItemStack>& bag, std::int32_t itemID);

// Puts the item at `place` back into the first stack that is empty or of the
// same item (a new stack when there is none) and frees the place. False when
// the place is out of range or already free.
bool RemoveFromBoard(std::vector<std::int32_t>& board, std::vector<ItemStack>& bag, std::size_t place);

// While the bag is shown its slots must not shift: a stack the board took the
// last of becomes an empty placeholder (item 0) until the next tab switch
// drops it. True when `stack` was emptied so.
bool KeepEmptiedStackInPlace(std::vector<ItemStack>& bag, std::size_t stack);

// Drops every stack whose count is 0 or less (empty stacks included).
void RemoveEmptyStacks(std::vector<ItemStack>& bag);

// How many of an item a recipe row counts as there: its first stack's count;
// for the "any ingredient" entry (ID 0) the bag's first stack, whatever it holds.
std::int32_t HaveOf(const std::vector<ItemStack>& bag, std::int32_t itemID);

// The bag holds every ingredient of the dish's recipe in full, so the board
// can be filled from it.
bool CanFillBoard(const std::vector<ItemStack>& bag, const cfg::Item& dish);

// A stack a list slot shows: an item and at least one of it.
bool IsShownStack(const ItemStack& stack);

// Pages of a list of `count` entries, at least one.
std::int32_t PageCount(std::size_t count, std::int32_t perPage);
// The list index of a slot on a page.
std::int64_t SlotIndex(std::int32_t slot, std::int32_t page, std::int32_t perPage);
// The page after a pager arrow: never below the first; the right arrow is
// hidden on the last page, so there is no upper clamp.
std::int32_t StepPage(std::int32_t page, int delta);
// After the list shrank: a page past the last becomes the last and drops the
// selection (index -1). True when it moved.
bool ClampPage(std::int32_t& page, std::int32_t& index, std::size_t count, std::int32_t perPage);

} // namespace kitchen
