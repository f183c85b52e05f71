// Why the kitchen refuses a tap: each rule against the records its action
// reads, with the line the toast shows, and an empty line where the tap goes ahead.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "config/Tables.h"
#include "kitchen/KitchenRefusals.h"
#include "support/ConfigFixtures.h"

namespace {

// Compares the text each refusal check returns with the exact line expected, an empty string
// meaning that the action may proceed. The checks take money, board and bag as arguments, so no
// scene or engine is needed. A 0 on the board is a free place and counts as no ingredient.
constexpr std::int32_t kMeat = 500001, kCarrot = 500004;

TEST(KitchenRefusals, BuyingNeedsTheMoney) {
    EXPECT_EQ(kitchen::BuyRefusal(24, 24), "");
    EXPECT_EQ(kitchen::BuyRefusal(20, 24), "钱不够：还差 4");
    // The gap is 2147483648 + 5 = 2147483653, which does not fit in 32 bits, so it must be
    // computed in 64.
    EXPECT_EQ(kitchen::BuyRefusal(-5, 2147483648LL), "钱不够：还差 2147483653");
}

TEST(KitchenRefusals, TheBoardTakesAnItemWhileItHasRoomAndTheBagHoldsIt) {
    const std::string full = "砧板已满：最多放 8 样，点砧板上的食材可以拿回";
    const std::string none = "背包里没有这样食材了";
    const std::vector<std::int32_t> eight(8, kMeat);
    std::vector<std::int32_t> freed = eight;
    // This board still has eight entries, so room has to be judged by free places and not by size
    // alone.
    freed[3] = 0;
    const struct {
        std::vector<std::int32_t> board;
        std::vector<ItemStack> bag;
        std::string refusal;
    } cases[] = {
        {{}, {{kMeat, 1}}, ""},
        {freed, {{kMeat, 1}}, ""},
        {eight, {{kMeat, 1}}, full},
        {{}, {{kMeat, 0}}, none},
        {{}, {{kCarrot, 3}}, none},
        {eight, {}, none},
    };
    // The last case breaks both rules at once and expects the line about the bag, so a missing
    // item is reported before a full board.
    for (const auto& c : cases) EXPECT_EQ(kitchen::BoardAddRefusal(c.board, c.bag, kMeat), c.refusal) << c.board.size();
}

TEST(KitchenRefusals, AutoFillNamesTheFirstMissingIngredientCountingTheBoard) {
    const cfg::Tables tables = dktest::ShippedTables();
    cfg::Item stew;
    stew.ID = 610001;
    stew.IsDish = true;
    stew.Recipe = {{kMeat, 2}, {kCarrot, 1}};
    const struct {
        std::vector<std::int32_t> board;
        std::vector<ItemStack> bag;
        std::string refusal;
    } cases[] = {
        {{}, {{kMeat, 2}, {kCarrot, 1}}, ""},
        {{kMeat, 0, kCarrot}, {{kMeat, 1}}, ""}, // the board goes back into the bag first
        {{}, {{kCarrot, 1}, {kMeat, 1}}, "背包里缺少兽肉 ×1：点配方里的这一行可以买"},
        {{}, {{kMeat, 5}}, "背包里缺少胡萝卜 ×1：点配方里的这一行可以买"},
        {{}, {}, "背包里缺少兽肉 ×2：点配方里的这一行可以买"},
    };
    // In the second case the board's meat joins the one in the bag, 1 + 1 = 2, and its carrot
    // covers the other row. The third bag lists carrot first, yet meat is named, because the
    // search follows the recipe's order; the shortfall is 2 - 1 = 1.
    for (const auto& c : cases)
        EXPECT_EQ(kitchen::AutoFillRefusal(stew, c.board, c.bag, tables.TbItems()), c.refusal) << c.refusal;
}

TEST(KitchenRefusals, CookingNeedsSomethingOnTheBoardAndServingAGuest) {
    const std::string empty = "砧板上还没有食材：点菜品的大图标，按配方摆上砧板";
    EXPECT_EQ(kitchen::CookRefusal({}), empty);
    EXPECT_EQ(kitchen::CookRefusal({0, 0}), empty) << "freed places are no ingredients";
    EXPECT_EQ(kitchen::CookRefusal({0, kMeat}), "");
    EXPECT_EQ(kitchen::ServeRefusal(false), "请先挑选一位客人并点“接待”");
    EXPECT_EQ(kitchen::ServeRefusal(true), "");
}

} // namespace
