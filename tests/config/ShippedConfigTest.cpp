// The balance files we ship: they load, pass every content check, and use
// only the roster and asset names of docs/content.md.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/CheckAssetNames.h"
#include "config/CheckTables.h"
#include "config/ContentIDs.h"
#include "config/SkillEffect.h"
#include "support/ConfigFixtures.h"

namespace {

using ::testing::IsEmpty;

// Loads the shipped tables afresh in each test and holds them against the content checks, a roster
// parsed from the markdown document, and rules that span tables: drops against recipes, items
// against skills. ReadRoster fills one Roster; its creature maps are compared row by row with the
// hero and enemy tables, while its Assets go to CheckAssetNames. TextsOf turns problems into
// strings, so a failed IsEmpty prints the problems themselves. The tests share no state and can
// run in any order.
std::vector<std::string> TextsOf(const cfg::TableProblems& problems) {
    std::vector<std::string> texts;
    for (const auto& p : problems) texts.push_back(p.ToString());
    return texts;
}

// docs/content.md, read the way the roster is written there.
struct Roster {
    struct Creature {
        std::string Name, Prefab, Icon;
    };
    // Keyed by the ID in the first column. A repeated ID overwrites the earlier row, which the
    // size assertions then notice.
    std::map<int, Creature> Heroes, Enemies;
    cfg::KnownAssets Assets;
};

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    // Only spaces are cut, so tabs stay. For "  12 " first is 2 and the last non-space is 3,
    // giving a length of 3 - 2 + 1 = 2. An all-space cell becomes empty.
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

Roster ReadRoster() {
    const std::string path = std::string(DK_SOURCE_ASSET_DIR) + "/../docs/content.md";
    std::ifstream file(path);
    if (!file) throw std::runtime_error(path + ": cannot be opened");
    Roster roster;
    const std::regex backticked("`([^`]+)`");
    std::string section, line;
    while (std::getline(file, line)) {
        // The heading stays in force until the next "## " line. A "### " subheading does not match
        // the prefix, so it stays within its section.
        if (line.starts_with("## ")) section = line;
        if (section.starts_with("## Party") || section.starts_with("## Enemies")) {
            std::vector<std::string> cells;
            std::stringstream row(line);
            // The leading pipe yields an empty cell 0, so "| 1 | A | B | C |" splits into five
            // cells with the ID in cell 1.
            for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Trim(cell));
            // Header, separator and prose lines drop out here because their cell 1 is absent or
            // does not start with a digit. The cast matters: isdigit is undefined for negative
            // char values, which UTF-8 text can produce.
            if (cells.size() < 5 || cells[1].empty() || !std::isdigit(static_cast<unsigned char>(cells[1][0]))) continue;
            const bool isHero = section.starts_with("## Party");
            (isHero ? roster.Heroes : roster.Enemies)[std::stoi(cells[1])] = {cells[2], cells[3], cells[4]};
            roster.Assets.Templates.insert((isHero ? "Prefab/Hero/" : "Prefab/Enemy/") + cells[3]);
        }
        // Group 1 is the name without its backticks, and one line may hold several names.
        for (std::sregex_iterator m(line.begin(), line.end(), backticked), end; m != end; ++m) {
            if (section.starts_with("## Sprite names")) roster.Assets.Sprites.insert((*m)[1]);
            if (section.starts_with("## Skill effects")) roster.Assets.Templates.insert("Prefab/SkillFX/" + (*m)[1].str());
        }
    }
    return roster;
}

TEST(ShippedConfig, LoadsAndPassesEveryContentCheck) {
    const cfg::Tables tables = dktest::ShippedTables();
    EXPECT_THAT(TextsOf(cfg::CheckTables(tables, 6)), IsEmpty()); // the kitchen template's six guest cards
}

TEST(ShippedConfig, UsesTheRosterAndItsAssetNames) {
    const cfg::Tables tables = dktest::ShippedTables();
    const Roster roster = ReadRoster();
    // These must stop the test: with empty maps the loops below would pass without comparing
    // anything.
    ASSERT_EQ(roster.Heroes.size(), 4u) << "party table of docs/content.md not found";
    ASSERT_EQ(roster.Enemies.size(), 5u) << "enemy table of docs/content.md not found";
    ASSERT_GT(roster.Assets.Sprites.size(), 50u) << "sprite list of docs/content.md not found";

    EXPECT_THAT(TextsOf(cfg::CheckAssetNames(tables, roster.Assets)), IsEmpty());
    for (const auto& [id, hero] : roster.Heroes) {
        // Fatal, because indexing a table with a missing ID throws, and that would hide which
        // check failed.
        ASSERT_TRUE(tables.TbHero().Contains(id)) << id;
        EXPECT_EQ(tables.TbHero()[id].Name, hero.Name) << id;
        EXPECT_EQ(tables.TbHero()[id].Prefab, hero.Prefab) << id;
        EXPECT_EQ(tables.TbHero()[id].Icon, hero.Icon) << id;
    }
    for (const auto& [id, enemy] : roster.Enemies) {
        ASSERT_TRUE(tables.TbEnemy().Contains(id)) << id;
        EXPECT_EQ(tables.TbEnemy()[id].Name, enemy.Name) << id;
        EXPECT_EQ(tables.TbEnemy()[id].Prefab, enemy.Prefab) << id;
    }
    EXPECT_EQ(tables.TbItems()[cfg::FailedDishID].Name, "黑暗料理");
}

TEST(ShippedConfig, EveryIngredientDropsSomewhereAndThePotionWorksInBattle) {
    const cfg::Tables tables = dktest::ShippedTables();
    std::set<int> dropped;
    // One enemy is enough for an item to count as dropped. The chance itself is not looked at,
    // only that the entry exists.
    for (const auto& enemy : tables.TbEnemy().DataList())
        for (std::size_t i = 0; i < enemy->DropChance.size(); ++i) dropped.insert(enemy->Drop(i).ItemID);
    for (const auto& dish : tables.TbItems().DataList()) {
        for (std::size_t i = 0; i < dish->Recipe.size(); ++i) {
            EXPECT_TRUE(dropped.contains(dish->Ingredient(i).ItemID))
                << dish->Name << " needs " << dish->Ingredient(i).ItemID << ", which no enemy drops";
        }
    }
    // Battle consumables (590001 upward) act through the skill row of their own ID.
    int consumables = 0;
    for (const auto& item : tables.TbItems().DataList()) {
        if (item->ID >= 590001 && item->ID < 600000) {
            ++consumables;
            EXPECT_TRUE(tables.TbSkills().Contains(item->ID)) << item->Name;
            EXPECT_TRUE(dropped.contains(item->ID)) << item->Name << " is never dropped";
        }
    }
    // Without this, renumbering the items out of the range above would leave nothing checked and
    // the test green.
    EXPECT_GE(consumables, 1);
}

// Skills only ever hit the other camp, so every hero skill and every battle
// item's skill must hurt: a heal would heal the enemy.
TEST(ShippedConfig, EveryPlayerActionDamages) {
    const cfg::Tables tables = dktest::ShippedTables();
    std::vector<std::int32_t> actions;
    for (const auto& hero : tables.TbHero().DataList()) actions.insert(actions.end(), hero->Skills.begin(), hero->Skills.end());
    // Picks battle items by their having a skill row, not by the ID range used in the previous
    // test.
    for (const auto& item : tables.TbItems().DataList())
        if (tables.TbSkills().Contains(item->ID)) actions.push_back(item->ID);
    for (std::int32_t id : actions) {
        const cfg::Skill& skill = tables.TbSkills()[id];
        int total = 0;
        // Only the sum counts: changes of -10 and +4 give -6 and pass. A skill without effects
        // sums to 0 and fails.
        for (const std::string& entry : skill.Effect) total += cfg::ParseSkillEffect(entry).HPDelta;
        EXPECT_LT(total, 0) << skill.Name << " (" << id << ") does not damage its target";
    }
}

} // namespace
