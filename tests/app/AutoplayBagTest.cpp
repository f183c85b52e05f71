// The autoplayer's look into the bag on the night map: it opens the bag view,
// taps a slot that holds something (as the list shows it: emptied stacks are
// gone at the first showing in a scene, and keep their slots after that),
// pages on and back only when there is a second page, and taps beside the
// panels to close it.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"

namespace {

using nlohmann::json;
using Steps = std::vector<std::string>;

// The night map with the party on its only cell's way to the boss, and `bag`.
json NightMap(const json& bag) {
    return {{"Scenes", {"BattleBase"}},
            {"Persist",
             {{"BattleData", nullptr},
              {"HeroWorldCell", {4, 1}},
              {"ItemsInBag", bag},
              {"WorldMap",
               {{{"Cell", {4, 1}}, {"CType", 1}, {"Connected", {{4, 2}}}},
                {{"Cell", {4, 2}}, {"CType", 4}, {"Connected", json::array()}}}}}}};
}

bool Has(const Steps& steps, const std::string& step) { return std::find(steps.begin(), steps.end(), step) != steps.end(); }

Steps SlotsTapped(const Steps& steps) {
    Steps slots;
    for (const auto& s : steps)
        if (s.rfind("click ZUIWinCook.CGroupListItem/#", 0) == 0) slots.push_back(s.substr(s.find('#')));
    return slots;
}

// The decisions of one night until the `n`-th look into the bag (1-based).
Steps NthLook(dk::Autoplayer& player, const json& view, int n) {
    for (int i = 0; i < 500; ++i) {
        Steps steps = player.Next(view);
        if (Has(steps, "click ZUIWinBattle.BtnAdItem") && --n == 0) return steps;
    }
    ADD_FAILURE() << "no look into the bag in 500 decisions";
    return {};
}

json Stacks(int filled) {
    json bag = json::array();
    for (int i = 0; i < filled; ++i) bag.push_back({500001 + i, 1});
    return bag;
}

TEST(AutoplayBag, OpensLooksAtAFilledSlotPagesWhenThereArePagesAndCloses) {
    const struct {
        const char* what;
        json bag;
        Steps slots; // the slot tapped on each page, in order; empty when none is filled
        bool pages;
    } cases[] = {
        {"empty", json::array(), {}, false},
        {"only emptied stacks", json::parse("[[500001, 0], [0, 0]]"), {}, false},
        {"emptied stacks are gone at the first showing", json::parse("[[500001, 0], [0, 0], [500004, 2]]"), {"#0"}, false},
        {"one page, full", Stacks(18), {}, false}, // any of 18: checked below
        {"two pages", Stacks(19), {}, true},
    };
    for (const auto& c : cases) {
        dk::Autoplayer player(3, 5);
        const Steps look = NthLook(player, NightMap(c.bag), 1);
        EXPECT_EQ(look.front(), "click ZUIWinBattle.BtnAdItem") << c.what;
        EXPECT_TRUE(Has(look, "tap 20 340")) << c.what << ": closed by a tap beside the panels";
        EXPECT_EQ(Has(look, "click ZUIWinCook.CGroupPageNum/BtnRight"), c.pages) << c.what;
        EXPECT_EQ(Has(look, "click ZUIWinCook.CGroupPageNum/BtnLeft"), c.pages) << c.what;
        const Steps slots = SlotsTapped(look);
        if (c.bag.size() < 18) {
            EXPECT_EQ(slots, c.slots) << c.what;
            continue;
        }
        ASSERT_EQ(slots.size(), c.pages ? 2u : 1u) << c.what;
        if (c.pages) {
            EXPECT_EQ(slots[1], "#0") << "the 19th stack is the first slot of page 2";
        }
    }
}

TEST(AutoplayBag, ASecondShowingTheSameNightFindsEmptiedStacksInTheirSlots) {
    dk::Autoplayer player(3, 5);
    const json view = NightMap(json::parse("[[500001, 0], [500004, 2]]"));
    EXPECT_EQ(SlotsTapped(NthLook(player, view, 1)), Steps{"#0"});
    EXPECT_EQ(SlotsTapped(NthLook(player, view, 1)), Steps{"#1"});
}

} // namespace
