// The kitchen's rules without a scene: which dish a board cooks, what serving
// pays, money that never wraps, the cutting board against the bag, paging.
#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "config/ContentIDs.h"
#include "config/Guest.h"
#include "config/Item.h"
#include "config/Tables.h"
#include "kitchen/KitchenMoney.h"
#include "kitchen/KitchenStock.h"
#include "kitchen/RecipeRule.h"
#include "support/ConfigFixtures.h"

namespace {

// Checks the kitchen's arithmetic and stock moves on hand-made dishes, guests, boards and bags;
// the payout preview at the end reads the shipped tables instead. A board is a list of item IDs in
// which 0 marks a free place, and a bag is a list of stacks with an ID and a count. Moving an item
// changes both, so the two sides are checked together. The steps of the board test build on one
// another, so their order matters.
constexpr std::int32_t A = 500001, B = 500002, C = 500003, D = 500004;
constexpr std::int32_t kFailed = cfg::FailedDishID;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Builds a dish from rows of ingredient ID and units. The rows are taken by value and moved into
// the item, so a braced list can be passed directly.
cfg::Item Dish(std::int32_t id, std::vector<std::vector<std::int32_t>> recipe) {
    cfg::Item item;
    item.ID = id;
    item.IsDish = true;
    item.Recipe = std::move(recipe);
    return item;
}

TEST(RecipeRule, PicksTheQualifyingDishWithTheMostUnitsAndRejectsForeignIngredients) {
    const cfg::Item p = Dish(610001, {{A, 2}, {B, 1}});
    // The dishes p, pA2 and pA1 share one ID, so no case may list two of them together: the
    // returned ID could not tell which had won.
    const cfg::Item pA2 = Dish(610001, {{A, 2}});
    const cfg::Item pA1 = Dish(610001, {{A, 1}});
    const cfg::Item q = Dish(610002, {{A, 1}, {B, 1}});
    const cfg::Item empty = Dish(610003, {});
    const cfg::Item stew = Dish(610004, {{A, 2}, {D, 1}});
    const cfg::Item curry = Dish(610010, {{C, 1}, {A, 2}, {D, 1}});
    struct Case {
        const char* what;
        std::vector<std::int32_t> board;
        std::vector<const cfg::Item*> dishes;
        std::int32_t dish;
    };
    // The choice is made first and spoiled afterwards. For A, A, B both pA2 and q qualify with 2
    // units, so the earlier row wins. With pA2 first, B is foreign and the result is the failed
    // dish, without falling back to q; with q first, B is named and 610002 is cooked. The curry
    // beats the stew by 4 units to 3, whatever their order.
    const std::vector<Case> cases = {
        {"exact", {A, B, A}, {&p}, 610001},
        {"surplus units of a named ingredient are allowed", {A, A, A, B}, {&p}, 610001},
        {"a foreign ingredient spoils the only match", {A, B, C}, {&p}, kFailed},
        {"too few units", {A, B}, {&p}, kFailed},
        {"a tie goes to the earlier row, whose foreign B spoils it", {A, A, B}, {&pA2, &q}, kFailed},
        {"the same tie with the rows swapped", {A, A, B}, {&q, &pA2}, 610002},
        {"the higher total wins", {A, B}, {&pA1, &q}, 610002},
        {"an empty recipe never qualifies", {A}, {&empty}, kFailed},
        {"an empty recipe does not shadow a real one", {A, A, B}, {&empty, &p}, 610001},
        {"the pepper makes the curry, which contains the stew", {A, D, A, C}, {&stew, &curry}, 610010},
        {"without the pepper it is the stew", {A, D, A}, {&stew, &curry}, 610004},
        {"no candidates", {A}, {}, kFailed},
    };
    for (const Case& c : cases) EXPECT_EQ(kitchen::ChooseDish(c.board, c.dishes), c.dish) << c.what;
}

TEST(KitchenMoney, ServingPaysByTheDemandsMetInThirtyTwoBitFloats) {
    auto guest = [](std::int32_t satiety, std::int32_t rarity, std::int32_t base) {
        cfg::Guest g;
        g.Satiety = satiety;
        g.Rarity = rarity;
        g.BaseReward = base;
        return g;
    };
    struct Case {
        const char* what;
        kitchen::DishTotals totals;
        cfg::Guest guest;
        std::int32_t reward;
    };
    // The reward is the satiety ratio plus the rarity ratio, times half the base, rounded down.
    // The first case gives (10/10 + 2/4) x 50 = 75. Half of 101 is taken as 50, so two met demands
    // pay 100 and not 101. One third of 50 is 16.67 and pays 16.
    const std::vector<Case> cases = {
        {"full satiety, half rarity", {10, 2}, guest(10, 4, 100), 75},
        {"an odd base reward halves down", {10, 4}, guest(10, 4, 101), 100},
        {"surpluses pay on", {15, 8}, guest(10, 4, 100), 175},
        {"no dishes pay nothing", {0, 0}, guest(10, 4, 100), 0},
        {"a third of a point floors", {1, 0}, guest(3, 4, 100), 16},
        {"far past the 32-bit range saturates", {std::int64_t{1} << 40, 0}, guest(1, 1, 2'000'000'000), kMax},
        {"a zero demand adds nothing instead of dividing by zero", {10, 10}, guest(10, 0, 100), 50},
    };
    for (const Case& c : cases) EXPECT_EQ(kitchen::ServeReward(c.totals, c.guest), c.reward) << c.what;
}

TEST(KitchenMoney, SumsSaturateAndPurchasesCostOnlyTheMissingUnits) {
    EXPECT_EQ(kitchen::AddMoney(5000, 75), 5075);
    EXPECT_EQ(kitchen::AddMoney(5000, -24), 4976);
    EXPECT_EQ(kitchen::AddMoney(kMax - 5, 10), kMax);
    EXPECT_EQ(kitchen::AddMoney(kMin + 1, -10), kMin);
    // The amount is 64 bits wide and has to be clamped after the addition. Cut to 32 bits first,
    // the largest amount would turn into -1.
    EXPECT_EQ(kitchen::AddMoney(0, std::numeric_limits<std::int64_t>::max()), kMax);
    EXPECT_EQ(kitchen::AddMoney(kMax, std::numeric_limits<std::int64_t>::min()), kMin);

    // The arguments are price, units needed and units held: 12 x (2 - 0) = 24. Holding 4 where 3
    // are needed costs 0, not a negative amount.
    EXPECT_EQ(kitchen::PurchaseCost(12, 2, 0), 24);
    EXPECT_EQ(kitchen::PurchaseCost(5, 3, 1), 10); // tops 1 held up to the 3 needed
    EXPECT_EQ(kitchen::PurchaseCost(5, 3, 4), 0);
    EXPECT_EQ(kitchen::PurchaseCost(kMax, kMax, 0), std::int64_t{kMax} * kMax); // no 32-bit wrap
}

TEST(KitchenStock, PagesHoldEighteenItemsOrSixDishes) {
    struct Case {
        std::size_t count;
        std::int32_t perPage;
        std::int32_t pages;
    };
    // The page count rounds up and is at least one: 19 items at 18 per page need 2 pages, 11
    // dishes at 6 need 2, and an empty list still has 1.
    for (const Case& c : std::vector<Case>{{0, 18, 1}, {1, 18, 1}, {18, 18, 1}, {19, 18, 2}, {36, 18, 2}, {37, 18, 3},
                                           {11, 6, 2}, {12, 6, 2}, {0, 6, 1}})
        EXPECT_EQ(kitchen::PageCount(c.count, c.perPage), c.pages) << c.count << " per " << c.perPage;
}

TEST(KitchenStock, TheBoardTakesEightItemsAndGivesThemBackToTheFirstFittingStack) {
    std::vector<std::int32_t> board;
    std::vector<ItemStack> bag = {{A, 9}, {B, 1}};
    // Eight units leave the stack of 9, so 1 remains. The loop asserts because the steps below
    // need a full board.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(kitchen::AddToBoard(board, bag, A)) << i;
    EXPECT_FALSE(kitchen::AddToBoard(board, bag, B)) << "a ninth item";
    // The refused B must still be in the bag: a refusal changes neither side.
    EXPECT_EQ(bag, (std::vector<ItemStack>{{A, 1}, {B, 1}}));

    // The unit returns to the stack of A, and place 3 is set to 0 instead of being erased, so the
    // later places keep their indices.
    ASSERT_TRUE(kitchen::RemoveFromBoard(board, bag, 3));
    EXPECT_EQ(board[3], 0);
    EXPECT_EQ(board.size(), 8u) << "the place stays, free";
    EXPECT_FALSE(kitchen::RemoveFromBoard(board, bag, 3)) << "a free place";
    EXPECT_FALSE(kitchen::RemoveFromBoard(board, bag, 8)) << "past the board";
    // The result names the place filled and the stack it came from, here place 3 and stack 1,
    // whose only unit is now used.
    const auto added = kitchen::AddToBoard(board, bag, B);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->place, 3u) << "the freed place is reused";
    EXPECT_EQ(added->stack, 1u);
    EXPECT_FALSE(kitchen::AddToBoard(board, bag, B)) << "none of it left";

    // An earlier empty stack takes the item back before the item's own stack.
    bag = {{0, 0}, {A, 2}};
    board = {A, 0};
    ASSERT_TRUE(kitchen::RemoveFromBoard(board, bag, 0));
    // The blank stack took over both the ID and the unit, so the bag holds two stacks of A, not
    // one of 3.
    EXPECT_EQ(bag, (std::vector<ItemStack>{{A, 1}, {A, 2}}));
    // With no fitting stack the item comes back as a new one.
    bag = {{B, 1}};
    // The stack of B is neither empty nor of the same item, so C is appended at the end.
    board = {C};
    ASSERT_TRUE(kitchen::RemoveFromBoard(board, bag, 0));
    EXPECT_EQ(bag, (std::vector<ItemStack>{{B, 1}, {C, 1}}));
}

TEST(KitchenStock, AStackEmptiedWhileTheBagIsShownKeepsItsPlace) {
    const struct {
        std::vector<ItemStack> bag;
        std::size_t stack;
        bool kept;
        std::vector<ItemStack> after;
        const char* why;
    } cases[] = {
        {{{A, 1}, {B, 0}, {C, 2}}, 1, true, {{A, 1}, {0, 0}, {C, 2}}, "emptied: a placeholder, the next slot stays"},
        {{{A, 1}, {B, 3}}, 1, false, {{A, 1}, {B, 3}}, "some left: unchanged"},
        {{{A, 1}}, 4, false, {{A, 1}}, "no such stack"},
    };
    // Each case is copied because the function edits the bag in place and the table is const.
    for (auto c : cases) {
        // Only a stack that exists and has count 0 is blanked. {B, 0} turns into {0, 0}, which
        // keeps C at index 2; an index of 4 in a bag of one stack is refused.
        EXPECT_EQ(kitchen::KeepEmptiedStackInPlace(c.bag, c.stack), c.kept) << c.why;
        EXPECT_EQ(c.bag, c.after) << c.why;
    }
}

TEST(KitchenStock, UsedUpStacksAreRemoved) {
    // The bag mixes spent stacks that still carry an ID with a blank placeholder. Both kinds must
    // go, and the remaining stacks keep their order.
    std::vector<ItemStack> bag = {{A, 0}, {B, 2}, {0, 0}, {C, 1}, {D, 0}};
    kitchen::RemoveEmptyStacks(bag);
    EXPECT_EQ(bag, (std::vector<ItemStack>{{B, 2}, {C, 1}}));
}

} // namespace

namespace {

TEST(ServePayout, PreviewsWhatServingPaysAndNothingOnceThePaymentIsMade) {
    const cfg::Tables tables = dktest::ShippedTables();
    constexpr std::int32_t kCurry = 610010, kStew = 610001; // curry: satiety 20, rarity 15
    const struct {
        std::int32_t guest;
        std::vector<ItemStack> dishes;
        bool paid;
        std::int32_t payout;
    } cases[] = {
        {200001, {}, false, 0},
        {200001, {{kCurry, 1}}, false, 120},               // both demands met once: the base reward
        {200001, {{kStew, 0}, {kCurry, 2}}, false, 240},  // a dish not cooked counts nothing
        {200005, {{kCurry, 1}}, false, 155},              // (20/10 + 15/8) x 80/2
        {200001, {{kCurry, 1}}, true, 0},
    };
    // The last case repeats the single curry that paid 120 and differs only in the paid flag, so
    // the flag alone brings the payout to 0.
    for (const auto& c : cases)
        EXPECT_EQ(kitchen::ServePayout(c.dishes, tables.TbItems(), tables.TbGuest()[c.guest], c.paid), c.payout)
            << c.guest << " " << c.dishes.size() << " " << c.paid;
}

} // namespace
