// What the kitchen window's buttons do to the records: buying what a recipe
// lacks, selling, dropping a dish, the dish list of a visit, filling the board
// from a recipe, the pager, and which guest each card offers.
#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "config/Tables.h"
#include "kitchen/KitchenDishes.h"
#include "kitchen/KitchenGuests.h"
#include "kitchen/KitchenMoney.h"
#include "kitchen/KitchenStock.h"
#include "support/ConfigFixtures.h"

namespace {

// Checks the kitchen functions on plain stack vectors, using the shipped configuration and a
// shortened guest table. Functions that change the bag, dishes, money or page are checked for both
// their returned flag and the state they leave, so a refusal that still alters something is
// caught. The table-driven cases work on fresh copies and do not depend on each other. Expected
// prices and IDs follow the shipped files, so editing those files can change the results here.
constexpr std::int32_t kRice = 500001; // price 12
constexpr std::int32_t kEgg = 500002;  // price 6
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

const cfg::Tables& Tables() {
    // The static is filled on the first call, so the files are parsed once per run. It is const,
    // so no test can alter the tables for another.
    static const cfg::Tables tables = dktest::ShippedTables();
    return tables;
}

TEST(KitchenGuests, EachCardOffersTheNextGuestAndAShortTableLeavesTheRestEmpty) {
    cfg::ConfigDocument rows = dktest::ShippedTable("tbguest");
    // Keeps the first three rows, 200001 to 200003, so card 2 is the last with a guest and card 3
    // has none.
    rows.erase(rows.begin() + 3, rows.end());
    const cfg::Tables three = dktest::TablesFrom({{"tbguest", rows}});
    const struct {
        const char* why;
        const cfg::TbGuest& guests;
        std::size_t card;
        std::int32_t offered; // 0: no guest
    } cases[] = {
        {"the first card offers the first guest", Tables().TbGuest(), 0, 200001},
        {"the last of six cards", Tables().TbGuest(), 5, 200006},
        {"a card past the table", Tables().TbGuest(), 6, 0},
        {"the last row of a short table", three.TbGuest(), 2, 200003},
        {"the card after a short table's end", three.TbGuest(), 3, 0},
        {"an index past every ID", Tables().TbGuest(), std::size_t{1} << 40, 0},
    };
    // The last case uses an index whose low 32 bits are all zero. Narrowed to 32 bits it would
    // become card 0 and wrongly offer 200001.
    for (const auto& c : cases) {
        const cfg::Guest* guest = kitchen::GuestOnCard(c.guests, c.card);
        EXPECT_EQ(guest ? guest->ID : 0, c.offered) << c.why;
    }
}

TEST(KitchenMoney, BuyingTopsTheStackUpToTheRecipeWhenTheMoneyReaches) {
    struct Case {
        const char* why;
        std::vector<ItemStack> bag;
        std::int32_t money;
        cfg::RecipeEntry need;
        std::int64_t cost; // what the missing units cost, bought or not
        bool bought;
        std::vector<ItemStack> bagAfter;
        std::int32_t moneyAfter;
    };
    // The cost covers only the gap between the stack and the recipe: 2 rice needed with none held
    // is 2 x 12 = 24, leaving 76 of 100, while 1 held costs 12. A new item is appended, whereas a
    // topped-up stack stays where it was. Entry 0 costs 0 and still returns false, so a zero cost
    // does not mean the purchase went through.
    const Case cases[] = {
        {"two missing at 12 each", {{kEgg, 1}}, 100, {kRice, 2}, 24, true, {{kEgg, 1}, {kRice, 2}}, 76},
        {"exactly enough money buys and leaves 0", {}, 24, {kRice, 2}, 24, true, {{kRice, 2}}, 0},
        {"one short buys nothing", {}, 23, {kRice, 2}, 24, false, {}, 23},
        {"only the missing units are paid, the stack keeps its place", {{kRice, 1}, {kEgg, 3}}, 12, {kRice, 2}, 12, true,
         {{kRice, 2}, {kEgg, 3}}, 0},
        {"the 'any ingredient' entry cannot be bought", {{kEgg, 1}}, 100, {0, 2}, 0, false, {{kEgg, 1}}, 100},
    };
    for (const Case& c : cases) {
        std::vector<ItemStack> bag = c.bag;
        std::int32_t money = c.money;
        // The cost has to be asked before BuyMissing runs, because a successful purchase fills the
        // stack and leaves nothing missing.
        EXPECT_EQ(kitchen::MissingCost(bag, c.need, Tables().TbItems()), c.cost) << c.why;
        EXPECT_EQ(kitchen::BuyMissing(bag, money, c.need, Tables().TbItems()), c.bought) << c.why;
        EXPECT_EQ(bag, c.bagAfter) << c.why;
        EXPECT_EQ(money, c.moneyAfter) << c.why;
    }
}

TEST(KitchenMoney, SellingTakesOneUnitForItsPrice) {
    struct Case {
        const char* why;
        std::int32_t index, money;
        bool sold;
        std::vector<ItemStack> bagAfter;
        std::int32_t moneyAfter;
    };
    // Selling one egg adds its price, 10 + 6 = 16, and lowers the count from 2 to 1. At kMax the
    // egg is still taken and the sale reported, but the money stays at kMax instead of wrapping to
    // a negative value.
    const Case cases[] = {
        {"one of two eggs", 1, 10, true, {{kRice, 0}, {kEgg, 1}}, 16},
        {"an empty stack sells nothing", 0, 10, false, {{kRice, 0}, {kEgg, 2}}, 10},
        {"no selection", -1, 10, false, {{kRice, 0}, {kEgg, 2}}, 10},
        {"past the bag", 2, 10, false, {{kRice, 0}, {kEgg, 2}}, 10},
        {"the money saturates", 1, kMax, true, {{kRice, 0}, {kEgg, 1}}, kMax},
    };
    for (const Case& c : cases) {
        std::vector<ItemStack> bag = {{kRice, 0}, {kEgg, 2}};
        std::int32_t money = c.money;
        EXPECT_EQ(kitchen::SellOne(bag, c.index, money, Tables().TbItems()), c.sold) << c.why;
        EXPECT_EQ(bag, c.bagAfter) << c.why;
        EXPECT_EQ(money, c.moneyAfter) << c.why;
    }
}

TEST(KitchenDishes, AcceptingAGuestStartsTheListAfreshAndCookingCountsUp) {
    // One real dish with an old count and one ID that is no dish cover both things a reset has to
    // clear.
    std::vector<ItemStack> dishes = {{610003, 4}, {999, 1}};
    kitchen::ResetDishList(dishes, Tables().TbItems());
    std::vector<ItemStack> expected;
    // The expected list takes its order from DishCandidates, so the position of a dish in the list
    // must match its position among the candidates.
    for (const cfg::Item* dish : kitchen::DishCandidates(Tables().TbItems())) expected.push_back({dish->ID, 0});
    EXPECT_EQ(expected.size(), 11u) << "every dish row, the failed dish included";
    EXPECT_EQ(dishes, expected) << "old counts and foreign entries are gone";

    kitchen::CountCooked(dishes, 610002);
    kitchen::CountCooked(dishes, 610002);
    // The two calls raised the existing entry at index 1 and added no second one.
    EXPECT_EQ(dishes[1], (ItemStack{610002, 2}));
    std::vector<ItemStack> none;
    kitchen::CountCooked(none, 610002);
    EXPECT_EQ(none, (std::vector<ItemStack>{{610002, 1}})) << "cooked before any guest: a new entry";
    // A count already at the 32-bit maximum must stay there, since one more would overflow.
    std::vector<ItemStack> full = {{610002, kMax}};
    kitchen::CountCooked(full, 610002);
    EXPECT_EQ(full[0].Count, kMax);
}

TEST(KitchenDishes, DroppingTakesOneCookedDish) {
    // A single cooked dish and a zero count set up both ways of having nothing to drop: used up by
    // the first call, and never cooked.
    std::vector<ItemStack> dishes = {{610001, 1}, {610002, 0}};
    EXPECT_TRUE(kitchen::DropOne(dishes, 0));
    EXPECT_EQ(dishes[0].Count, 0);
    EXPECT_FALSE(kitchen::DropOne(dishes, 0)) << "none left";
    EXPECT_FALSE(kitchen::DropOne(dishes, 1)) << "never cooked";
    EXPECT_FALSE(kitchen::DropOne(dishes, -1)) << "no selection";
    EXPECT_FALSE(kitchen::DropOne(dishes, 2)) << "past the list";
}

TEST(KitchenStock, TheBoardFillsFromARecipeOnlyWhenTheBagHoldsAllOfIt) {
    cfg::Item dish;
    dish.ID = 610099;
    // Each recipe row is an item ID followed by the units needed. The cases list the bag in other
    // orders too, as the order of stacks must not matter.
    dish.Recipe = {{kRice, 2}, {kEgg, 1}};
    struct Case {
        const char* why;
        std::vector<ItemStack> bag;
        bool fills;
    };
    const Case cases[] = {
        {"exactly the recipe", {{kEgg, 1}, {kRice, 2}}, true},
        {"more than enough", {{kRice, 5}, {kEgg, 3}}, true},
        {"one rice short", {{kRice, 1}, {kEgg, 1}}, false},
        {"no egg at all", {{kRice, 2}}, false},
        {"only the first stack of an item counts", {{kRice, 1}, {kEgg, 1}, {kRice, 1}}, false},
    };
    // In the last case the bag holds 1 + 1 = 2 rice in two stacks, which would meet the recipe as
    // a sum. It is refused because only the first rice stack, with 1, is compared with the 2
    // needed.
    for (const Case& c : cases) EXPECT_EQ(kitchen::CanFillBoard(c.bag, dish), c.fills) << c.why;

    EXPECT_EQ(kitchen::HaveOf({{kEgg, 3}, {kRice, 1}}, kRice), 1);
    EXPECT_EQ(kitchen::HaveOf({{kEgg, 3}}, kRice), 0);
    EXPECT_EQ(kitchen::HaveOf({{kEgg, 3}}, 0), 3) << "'any ingredient' counts the first stack";
    EXPECT_EQ(kitchen::HaveOf({}, 0), 0);
    EXPECT_TRUE(kitchen::IsShownStack({kRice, 1}));
    EXPECT_FALSE(kitchen::IsShownStack({kRice, 0}));
    EXPECT_FALSE(kitchen::IsShownStack({0, 3})) << "a blanked stack keeps its slot empty";
}

TEST(KitchenStock, ThePagerStepsAndAShrunkBagPullsThePageBack) {
    // The arguments are slot, page and page size, all counted from 0: slot 4 on page 2 of 18 is 2
    // x 18 + 4 = 40, and slot 5 on page 1 of 6 is 11.
    EXPECT_EQ(kitchen::SlotIndex(4, 2, kitchen::kItemsPerPage), 40);
    EXPECT_EQ(kitchen::SlotIndex(5, 1, kitchen::kDishesPerPage), 11);
    EXPECT_EQ(kitchen::StepPage(0, -1), 0) << "never before the first page";
    EXPECT_EQ(kitchen::StepPage(3, -1), 2);
    EXPECT_EQ(kitchen::StepPage(3, +1), 4);
    // StepPage takes no item count, so it stops only at 0 and at the integer maximum. Pulling the
    // page back to one that exists is left to ClampPage.
    EXPECT_EQ(kitchen::StepPage(kMax, +1), kMax);

    struct Case {
        const char* why;
        std::int32_t page;
        std::size_t count;
        bool moved;
        std::int32_t pageAfter, indexAfter;
    };
    // With 18 per page, 19 items make two pages, so page 1 and index 20 stay. With 18 items only
    // page 0 is left: the page moves there and the index becomes -1. The selection is cleared only
    // when the page moves, which is why the last case keeps 20 even with an empty bag.
    const Case cases[] = {
        {"the page still exists: selection kept", 1, 19, false, 1, 20},
        {"the bag shrank to one page: back to it, nothing selected", 1, 18, true, 0, -1},
        {"an empty bag still has its first page", 2, 0, true, 0, -1},
        {"the first page is always there", 0, 0, false, 0, 20},
    };
    for (const Case& c : cases) {
        std::int32_t page = c.page, index = 20;
        EXPECT_EQ(kitchen::ClampPage(page, index, c.count, kitchen::kItemsPerPage), c.moved) << c.why;
        EXPECT_EQ(page, c.pageAfter) << c.why;
        EXPECT_EQ(index, c.indexAfter) << c.why;
    }
}

} // namespace
