// Reading single rows: the JSON kind rules, the value checks that protect
// divisions, and the checked access to short lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/ConfigFormatError.h"
#include "config/Enemy.h"
#include "config/Guest.h"
#include "config/Hero.h"
#include "config/Item.h"
#include "config/Skill.h"

namespace {

using cfg::ConfigDocument;
using cfg::ConfigFormatError;
using ::testing::HasSubstr;

// Gives a new valid row on each call, so a test can spoil one field and know that the error comes
// from it.
ConfigDocument EnemyRow() {
    return ConfigDocument::parse(R"({"ID": 400001, "Prefab": "Slime", "Name": "史莱姆", "HPMax": 30,
        "Mobility": 2, "Skills": [310001], "DropNumRange": [1, 2], "DropChance": [[500002, 60]],
        "Desc": "软软的"})");
}

// A dish with an empty Effect list and a one-entry recipe; tests that need other lists replace
// them.
ConfigDocument ItemRow() {
    return ConfigDocument::parse(R"({"ID": 610001, "Name": "炖肉", "Icon": "dishStew", "Effect": [],
        "UseRange": 0, "Price": 40, "IsDish": true, "Recipe": [[500001, 2]], "Satiety": 12, "Rarity": 2,
        "Desc": "暖胃"})");
}

// Satiety and Rarity are both non-zero here, as the loader demands, so either can be spoilt alone.
ConfigDocument GuestRow() {
    return ConfigDocument::parse(R"({"ID": 200001, "Icon": "guestFarmer", "Name": "老王", "Satiety": 30,
        "Rarity": 4, "ExtraRequest": [], "BaseReward": 120, "Desc": "种地的"})");
}

// The message without the file prefix, or "" when the row loads.
template <class Read>
std::string ErrorOf(Read read) {
    // Just ConfigFormatError is turned into text. Any other exception leaves the function and
    // fails the test, so a wrong exception type cannot pass for a wrong message.
    try {
        read();
    } catch (const ConfigFormatError& e) {
        // Where is empty if the fault concerns the row as a whole, as with a row that is not an
        // object; the text is then the problem alone, without a leading colon.
        return e.Where().empty() ? e.Problem() : e.Where() + ": " + e.Problem();
    }
    return "";
}

// Checks that a field of the wrong JSON kind is refused by name, with the position inside lists:
// DropChance[0][1] is the second number of the first drop. A missing field and a null one get
// different wording.
TEST(RowReading, KindRules) {
    struct Case {
        const char* name;
        // Takes the row by reference, so a case may even replace the whole row with something
        // else, as the last one does.
        std::function<void(ConfigDocument&)> edit;
        std::string error; // "" = loads
    };
    // The large numbers each reach the 32-bit limit by another road: 2147483648 is one past the
    // greatest int, -3e9 is held as a double, and 18446744073709551615 is the greatest unsigned
    // 64-bit value, which would look like -1 if it were read as signed. The cases with an empty
    // error mark what is let through: unknown keys, empty lists and lists that are too short.
    const Case cases[] = {
        {"int given as a string", [](auto& r) { r["HPMax"] = "5"; },
         R"(field "HPMax": expected a number, got a string)"},
        {"string given as null", [](auto& r) { r["Name"] = nullptr; }, R"(field "Name": expected a string, got null)"},
        {"string given as a number", [](auto& r) { r["Prefab"] = 3; }, R"(field "Prefab": expected a string, got an integer)"},
        {"missing int", [](auto& r) { r.erase("Mobility"); },
         R"(field "Mobility": expected a number, got nothing (the field is missing))"},
        {"missing list", [](auto& r) { r.erase("Skills"); },
         R"(field "Skills": expected an array of numbers, got nothing (the field is missing))"},
        {"list given as a number", [](auto& r) { r["DropNumRange"] = 1; },
         R"(field "DropNumRange": expected an array of numbers, got an integer)"},
        {"list element of the wrong kind", [](auto& r) { r["Skills"] = ConfigDocument::parse(R"([1, "2"])"); },
         R"(field "Skills[1]": expected a number, got a string)"},
        {"inner list that is no array", [](auto& r) { r["DropChance"] = ConfigDocument::parse("[[1, 2], 5]"); },
         R"(field "DropChance[1]": expected an array of numbers, got an integer)"},
        {"inner list element of the wrong kind",
         [](auto& r) { r["DropChance"] = ConfigDocument::parse(R"([[1, true]])"); },
         R"(field "DropChance[0][1]": expected a number, got a boolean)"},
        {"int beyond 32 bits", [](auto& r) { r["Mobility"] = 2147483648LL; },
         R"(field "Mobility": number 2147483648 does not fit in a 32-bit integer)"},
        {"double beyond 32 bits", [](auto& r) { r["Mobility"] = -3e9; },
         R"(field "Mobility": number -3e+09 does not fit in a 32-bit integer)"},
        {"huge double in a list", [](auto& r) { r["Skills"] = ConfigDocument::parse("[1e300]"); },
         R"(field "Skills[0]": number 1e+300 does not fit in a 32-bit integer)"},
        {"unsigned beyond 32 bits", [](auto& r) { r["HPMax"] = 18446744073709551615ULL; },
         R"(field "HPMax": number 18446744073709551615 does not fit in a 32-bit integer)"},
        {"extra key", [](auto& r) { r["Unknown"] = "ignored"; }, ""},
        {"empty lists", [](auto& r) { r["Skills"] = ConfigDocument::array(); r["DropChance"] = ConfigDocument::array(); }, ""},
        {"short lists load", [](auto& r) { r["DropNumRange"] = {1}; r["DropChance"] = ConfigDocument::parse("[[500002]]"); }, ""},
        {"a row that is not an object", [](auto& r) { r = ConfigDocument::array(); }, "expected an object, got an array"},
    };
    for (const Case& c : cases) {
        ConfigDocument row = EnemyRow();
        c.edit(row);
        EXPECT_EQ(ErrorOf([&] { cfg::Enemy::DeserializeEnemy(row); }), c.error) << c.name;
    }
}

// Neither 1 nor the text "true" is converted to a bool. The same row is edited step by step, so
// IsDish is put back to a valid value before Effect is spoilt; that way one field at a time is
// wrong.
TEST(RowReading, BoolAcceptsOnlyTrueAndFalse) {
    ConfigDocument row = ItemRow();
    row["IsDish"] = 1;
    EXPECT_EQ(ErrorOf([&] { cfg::Item::DeserializeItem(row); }), R"(field "IsDish": expected true or false, got an integer)");
    row["IsDish"] = "true";
    EXPECT_EQ(ErrorOf([&] { cfg::Item::DeserializeItem(row); }), R"(field "IsDish": expected true or false, got a string)");
    row["IsDish"] = false;
    EXPECT_FALSE(cfg::Item::DeserializeItem(row).IsDish);
    row["Effect"] = ConfigDocument::parse(R"(["a", 1])");
    EXPECT_EQ(ErrorOf([&] { cfg::Item::DeserializeItem(row); }), R"(field "Effect[1]": expected a string, got an integer)");
}

// Fractions are cut off, not rounded, so -0.5 reads as 0. The two values at the edges show that
// the range is judged after the cut: 2147483647.9 lies above the greatest int but still loads as
// 2147483647.
TEST(RowReading, NumbersTruncateTowardZero) {
    struct Case {
        double given;
        int read;
    };
    for (const Case c : {Case{2.9, 2}, Case{-2.9, -2}, Case{-0.5, 0}, Case{2147483647.9, 2147483647},
                         Case{-2147483648.9, -2147483648}}) {
        ConfigDocument row = EnemyRow();
        row["Mobility"] = c.given;
        // The same value goes into a plain field and a list, since both must follow the same rule.
        row["Skills"] = {c.given};
        const cfg::Enemy enemy = cfg::Enemy::DeserializeEnemy(row);
        EXPECT_EQ(enemy.Mobility, c.read) << c.given;
        EXPECT_EQ(enemy.Skills.at(0), c.read) << c.given;
    }
}

// A zero divisor is stopped at load time, before play can reach the division. The guest fields
// just have to differ from 0, while HPMax must be at least 1, so the hero's -5 is refused too.
TEST(RowReading, ValuesThatPlayDividesByAreRejected) {
    ConfigDocument guest = GuestRow();
    guest["Satiety"] = 0;
    EXPECT_EQ(ErrorOf([&] { cfg::Guest::DeserializeGuest(guest); }),
              R"(field "Satiety": must not be 0 (the serving reward divides by it))");
    // Starts from a valid row again; the zero Satiety left over from above would otherwise be a
    // second fault.
    guest = GuestRow();
    guest["Rarity"] = 0.4; // truncates to 0
    EXPECT_EQ(ErrorOf([&] { cfg::Guest::DeserializeGuest(guest); }),
              R"(field "Rarity": must not be 0 (the serving reward divides by it))");

    ConfigDocument enemy = EnemyRow();
    enemy["HPMax"] = 0;
    EXPECT_EQ(ErrorOf([&] { cfg::Enemy::DeserializeEnemy(enemy); }),
              R"(field "HPMax": must be at least 1, got 0 (HP bars divide by it))");

    const ConfigDocument hero = ConfigDocument::parse(R"({"ID": 100001, "Prefab": "Knight", "Icon": "heroKnight",
        "Name": "阿铁", "HPMax": -5, "Skills": [], "Mobility": 3, "Desc": ""})");
    EXPECT_EQ(ErrorOf([&] { cfg::Hero::DeserializeHero(hero); }),
              R"(field "HPMax": must be at least 1, got -5 (HP bars divide by it))");
}

// Loading accepts lists that are too short, and the error comes when an accessor needs the missing
// entry. Numbers beyond the two that are needed are ignored, as the 99 in the first drop shows.
TEST(RowReading, ShortListsFailOnlyWhenUsed) {
    ConfigDocument row = EnemyRow();
    row["DropNumRange"] = {3};
    row["DropChance"] = ConfigDocument::parse("[[500002, 60, 99], [500003]]");
    const cfg::Enemy enemy = cfg::Enemy::DeserializeEnemy(row);

    EXPECT_EQ(enemy.Drop(0).ItemID, 500002);
    EXPECT_EQ(enemy.Drop(0).Chance, 60);
    try {
        enemy.DropMin();
        // Reached just when DropMin returned without throwing. It must throw even though its own
        // number, 3, is present, because the range is usable only as a pair.
        FAIL() << "a one-entry DropNumRange was used";
    } catch (const ConfigFormatError& e) {
        EXPECT_STREQ(e.what(), R"(Configs/tbenemy.json: ID 400001: field "DropNumRange": has 1 entry; needs 2 (the fewest and the most draws))");
    }
    EXPECT_THROW(enemy.DropMax(), ConfigFormatError);
    try {
        enemy.Drop(1);
        FAIL() << "a one-number drop entry was used";
    } catch (const ConfigFormatError& e) {
        EXPECT_STREQ(e.what(), R"(Configs/tbenemy.json: ID 400001: field "DropChance[1]": has 1 number; needs 2 (an item ID and an amount))");
    }
    // The row has two drops, so index 2 is past the end; that is reported as a format error like
    // the short entries.
    EXPECT_THROW(enemy.Drop(2), ConfigFormatError);

    ConfigDocument dish = ItemRow();
    // The first entry carries a surplus 7 that must not disturb the ID and count, and the second
    // is empty.
    dish["Recipe"] = ConfigDocument::parse("[[500001, 2, 7], []]");
    const cfg::Item item = cfg::Item::DeserializeItem(dish);
    EXPECT_EQ(item.Ingredient(0).ItemID, 500001);
    EXPECT_EQ(item.Ingredient(0).Count, 2);
    try {
        item.Ingredient(1);
        FAIL() << "an empty recipe entry was used";
    } catch (const ConfigFormatError& e) {
        // Matches just the front of the message, so the words after the count are not fixed by
        // this test.
        EXPECT_THAT(e.what(), HasSubstr(R"(Configs/tbitems.json: ID 610001: field "Recipe[1]": has 0 numbers)"));
    }
}

// Fixes the exact debug format: nested lists in brackets without spaces, strings without quotes, a
// bool written as True, and a comma left before the closing brace.
TEST(RowReading, DebugText) {
    ConfigDocument row = EnemyRow();
    row["DropChance"] = ConfigDocument::parse("[[500002, 60], [500003, 25]]");
    EXPECT_EQ(cfg::Enemy::DeserializeEnemy(row).ToString(),
              "{ ID:400001,Prefab:Slime,Name:史莱姆,HPMax:30,Mobility:2,Skills:[310001],DropNumRange:[1,2],"
              "DropChance:[[500002,60],[500003,25]],Desc:软软的,}");
    ConfigDocument item = ItemRow();
    // The item fixture has no effects, so two are added to show how a list of strings is joined.
    item["Effect"] = {"a", "b"};
    EXPECT_EQ(cfg::Item::DeserializeItem(item).ToString(),
              "{ ID:610001,Name:炖肉,Icon:dishStew,Effect:[a,b],UseRange:0,Price:40,IsDish:True,"
              "Recipe:[[500001,2]],Satiety:12,Rarity:2,Desc:暖胃,}");
}

// Blank covers more than the empty string: spaces, tabs and U+3000, the wide space of East Asian
// text, count too. In UTF-8 that one takes three bytes, so a test of single ASCII characters would
// miss it. A name with a leading space, such as " Arrow", is not blank and still means a
// projectile.
TEST(RowReading, BlankSkillFXMeansNoProjectile) {
    const ConfigDocument base = ConfigDocument::parse(R"({"ID": 300001, "Name": "斩击", "Icon": "skillSlash",
        "SkillFX": "", "Animation": "Close", "UseRange": 1, "SPCost": 2, "CanGround": false,
        "Effect": ["HP-14"], "Desc": ""})");
    struct Case {
        const char* fx;
        bool projectile;
    };
    for (const Case c : {Case{"", false}, Case{" \t", false}, Case{"\u3000", false}, Case{"Arrow", true},
                         Case{" Arrow", true}}) {
        ConfigDocument row = base;
        row["SkillFX"] = c.fx;
        EXPECT_EQ(cfg::Skill::DeserializeSkill(row).HasProjectile(), c.projectile) << '"' << c.fx << '"';
    }
}

} // namespace
