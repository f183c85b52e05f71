#pragma once
// Route finding on the square battle grid by a level-by-level flood over the
// four orthogonal neighbours. Stateless; knows nothing of creatures or maps:
// the caller describes the grid by the passable cells and, optionally, the
// occupied ones.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "gamecore/Types.h"
#include "gamecore/ZDataTemp.h"

class ZPathFinding {
public:
    struct ZDataPathPoint {
        Int3 Pos;         // the cell
        Int3 From;        // the cell it was reached from; (0, 0, 0) for the start
        std::int32_t Len; // accumulated cost from the start
    };

    // Step order: up, right, down, left. It decides which of several equally
    // long routes is found; range display and adjacency tests use it too.
    static constexpr std::array<Int3, 4> Dir4 = {{{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}}};

    // A leftLen that never ends the search before the walkable cells run out.
    static constexpr std::int32_t kNoStepLimit = std::numeric_limits<std::int32_t>::max();

    // The route from startPos to destPoint in walking order, without the
    // start and ending with the destination; empty when the destination is
    // the start (reached back from a neighbour); nullopt when never reached.
    //   leftLen        most levels to examine; at least one always is
    //   walkable       cells a route may pass; start and destination need not be in it
    //   occupiedPos    occupied cells, or nullptr for no occupancy rule
    //   occupiedWeight >= 1: crossing an occupied cell costs this instead of 1;
    //                  <= 0: occupied cells other than the destination are closed
    //   findShortest   false: the first arrival wins; true: the cheapest arrival
    //                  among the first-visit routes wins (not a weighted search)
    static std::optional<std::vector<Int3>> Flood(Int3 startPos, Int3 destPoint, std::int32_t leftLen,
                                                  const CellSet& walkable, const CellSet* occupiedPos,
                                                  std::int32_t occupiedWeight, bool findShortest);
};
