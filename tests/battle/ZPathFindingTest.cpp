/*
 * Checks the flood-fill path search by comparing whole routes, cell by cell, from the start
 * (0,0,0). Small helpers build the sets of walkable and occupied cells, and a table of cases runs
 * each through the same call with its own level limit, weight and shortest flag. A route leaves
 * out the start and ends with the destination; nullopt means no route, while an empty vector means
 * the search counts as already there. A separate test pins the rule that a cell's first visit is
 * never replaced.
 */
#include "battle/ZPathFinding.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

namespace {

using Route = std::optional<std::vector<Int3>>;

CellSet Cells(std::initializer_list<Int3> cells) {
    CellSet set;
    for (const Int3& c : cells) set.Add(c);
    return set;
}

// x from -1 to 3, y from -1 to 1: an open field around the start (0,0,0).
CellSet OpenField() {
    CellSet set;
    // The 15 cells include the start and leave a free row above and below it, so a blocked (1,0,0)
    // can be passed on either side.
    for (int x = -1; x <= 3; ++x)
        for (int y = -1; y <= 1; ++y) set.Add({x, y, 0});
    return set;
}

// One call of Flood and its result. Without an occupied set the call gets a null pointer, which is
// a different input from an empty set.
struct FloodCase {
    const char* name;
    Int3 dest;
    int leftLen;
    CellSet walkable;
    std::optional<CellSet> occupied;
    int weight;
    bool findShortest;
    Route expected;
};

TEST(ZPathFinding, Flood) {
    // The way round through y -1 is just as long, so expecting this one also relies on up being
    // tried before down. It takes four steps, while the straight way enters the occupied cell at
    // weight 5 and comes to at least 6. That is why the shortest search prefers the detour and the
    // first-arrival search does not.
    const std::vector<Int3> detour{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}};
    const FloodCase cases[] = {
        {"straight line", {2, 0, 0}, 10, Cells({{1, 0, 0}, {2, 0, 0}}), {}, 0, false,
         std::vector<Int3>{{1, 0, 0}, {2, 0, 0}}},
        {"up is tried before right", {1, 1, 0}, 10, Cells({{0, 1, 0}, {1, 0, 0}, {1, 1, 0}}), {}, 0, true,
         std::vector<Int3>{{0, 1, 0}, {1, 1, 0}}},
        {"destination outside walkable is still reached", {2, 0, 0}, 10, Cells({{1, 0, 0}}), {}, 0, false,
         std::vector<Int3>{{1, 0, 0}, {2, 0, 0}}},
        {"no walkable neighbour", {2, 0, 0}, 10, Cells({{5, 5, 0}}), {}, 0, true, std::nullopt},
        {"one level is too short for two steps", {2, 0, 0}, 1, Cells({{1, 0, 0}, {2, 0, 0}}), {}, 0, true,
         std::nullopt},
        {"zero levels act as one", {2, 0, 0}, 0, Cells({{1, 0, 0}, {2, 0, 0}}), {}, 0, true, std::nullopt},
        {"negative levels act as one", {2, 0, 0}, INT_MIN, Cells({{1, 0, 0}, {2, 0, 0}}), {}, 0, true,
         std::nullopt},
        {"one level reaches a neighbour", {1, 0, 0}, 0, Cells({{1, 0, 0}}), {}, 0, true,
         std::vector<Int3>{{1, 0, 0}}},
        {"weighted, shortest: the detour is cheaper", {2, 0, 0}, INT_MAX, OpenField(), Cells({{1, 0, 0}}), 5,
         true, detour},
        {"weighted, first arrival wins", {2, 0, 0}, INT_MAX, OpenField(), Cells({{1, 0, 0}}), 5, false,
         std::vector<Int3>{{1, 0, 0}, {2, 0, 0}}},
        {"weight 0 closes the occupied cell", {2, 0, 0}, INT_MAX, OpenField(), Cells({{1, 0, 0}}), 0, true,
         detour},
        {"an occupied destination is still entered", {1, 0, 0}, INT_MAX, OpenField(), Cells({{1, 0, 0}}), 0,
         true, std::vector<Int3>{{1, 0, 0}}},
        {"huge weights saturate instead of overflowing", {2, 0, 0}, INT_MAX, OpenField(), Cells({{1, 0, 0}}),
         INT_MAX, true, detour},
        {"destination is the start: empty route", {0, 0, 0}, INT_MAX, Cells({{1, 0, 0}}), {}, 0, true,
         std::vector<Int3>{}},
        {"destination is the start with no neighbour: none", {0, 0, 0}, INT_MAX, Cells({}), {}, 0, true,
         std::nullopt},
    };
    for (const FloodCase& c : cases) {
        // The pointer refers into the case itself, which outlives the call.
        const CellSet* occupied = c.occupied ? &*c.occupied : nullptr;
        EXPECT_EQ(ZPathFinding::Flood({0, 0, 0}, c.dest, c.leftLen, c.walkable, occupied, c.weight, c.findShortest),
                  c.expected)
            << c.name;
    }
}

TEST(ZPathFinding, FirstVisitIsFinalEvenWhenALaterWayIsCheaper) {
    // (1,1,0) is first reached from (0,1,0) at level 2. Going through the
    // occupied (0,1,0) costs 5; the flood still keeps that first visit, so
    // the only arrival at (2,1,0) runs through it.
    const CellSet walkable = Cells({{0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}});
    const CellSet occupied = Cells({{0, 1, 0}});
    // The way through (1,0,0) also has three steps and meets no occupied cell, yet it is not
    // returned, even with the shortest flag set.
    EXPECT_EQ(ZPathFinding::Flood({0, 0, 0}, {2, 1, 0}, INT_MAX, walkable, &occupied, 5, true),
              (Route{std::vector<Int3>{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}}));
}

} // namespace
