#include "kitchen/KitchenStock.h"

#include <algorithm>

namespace kitchen {

std::optional<std::size_t> FindStack(const std::vector<Int2>& bag, std::int32_t itemID) {
    for (std::size_t i = 0; i < bag.size(); ++i)
        if (bag[i].x == itemID) return i;
    return std::nullopt;
}

std::optional<BoardAdd> AddToBoard(std::vector<std::int32_t>& board, std::vector<Int2>& bag, std::int32_t itemID) {
    const auto stack = FindStack(bag, itemID);
    if (itemID == 0 || !stack || bag[*stack].y <= 0) return std::nullopt;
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
    --bag[*stack].y;
    return BoardAdd{place, *stack};
}

bool RemoveFromBoard(std::vector<std::int32_t>& board, std::vector<Int2>& bag, std::size_t place) {
    if (place >= board.size() || board[place] == 0) return false;
    const std::int32_t id = board[place];
    auto stack = std::find_if(bag.begin(), bag.end(), [id](const Int2& s) { return s.x == 0 || s.x == id; });
    if (stack == bag.end()) bag.push_back({id, 1});
    else *stack = {id, stack->y + 1};
    board[place] = 0;
    return true;
}

void RemoveEmptyStacks(std::vector<Int2>& bag) {
    std::erase_if(bag, [](const Int2& s) { return s.y <= 0; });
}

std::int32_t PageCount(std::size_t count, std::int32_t perPage) {
    if (count == 0 || perPage <= 0) return 1;
    return static_cast<std::int32_t>((count - 1) / static_cast<std::size_t>(perPage) + 1);
}

} // namespace kitchen
