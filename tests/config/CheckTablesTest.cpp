// Cross-table, spawn and asset-name checks on a small consistent fixture,
// broken one way at a time.
#include "config/CheckTables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/CheckAssetNames.h"
#include "config/CheckLevelSpawns.h"
#include "support/ConfigFixtures.h"

namespace {

using cfg::ConfigDocument;
using Docs = std::map<std::string, ConfigDocument, std::less<>>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Heroes differ in nothing but their ID and share skill 300001, so one fault in that skill is
// reported once for each of the fixture's four heroes.
ConfigDocument HeroRow(int id) {
    return {{"ID", id}, {"Prefab", "Knight"}, {"Icon", "heroKnight"}, {"Name", "阿铁"}, {"HPMax", 100},
            {"Skills", {300001}}, {"Mobility", 3}, {"Desc", ""}};
}

// The default cost of 2 stays below the cap of 5 SP that a hero can hold. Effect pairs a
// well-formed HP change with a plain word, so the clean fixture also shows that effects not
// starting with HP are left alone.
ConfigDocument SkillRow(int id, int cost = 2) {
    return {{"ID", id}, {"Name", "斩击"}, {"Icon", "skillSlash"}, {"SkillFX", "Arrow"}, {"Animation", "Cast"},
            {"UseRange", 1}, {"SPCost", cost}, {"CanGround", false}, {"Effect", {"HP-10", "Stun"}}, {"Desc", ""}};
}

// UseRange 0 keeps the item out of battle; with a higher range the check would also want a skill
// row carrying the item's ID. The recipe is taken by value and moved into the row.
ConfigDocument ItemRow(int id, bool dish, ConfigDocument recipe) {
    return {{"ID", id}, {"Name", "兽肉"}, {"Icon", "itemMeat"}, {"Effect", ConfigDocument::array()},
            {"UseRange", 0}, {"Price", 10}, {"IsDish", dish}, {"Recipe", std::move(recipe)}, {"Satiety", 5},
            {"Rarity", 1}, {"Desc", ""}};
}

// Guests share one icon, so a single missing sprite shows up once for each guest row.
ConfigDocument GuestRow(int id) {
    return {{"ID", id}, {"Icon", "guestFarmer"}, {"Name", "老王"}, {"Satiety", 30}, {"Rarity", 4},
            {"ExtraRequest", ConfigDocument::array()}, {"BaseReward", 120}, {"Desc", ""}};
}

// Builds tables whose references all resolve: heroes and the enemy use skills that exist, and
// drops and recipes name existing items. Some entries are odd on purpose and must still pass: a
// drop with a third number, a recipe pair of [0, 0], and dish 610999 with an empty recipe, which
// is the one that cooking yields when nothing matches. The one-row enemy table is written with
// array(), which leaves no doubt that the row is an element of it.
Docs ConsistentDocs() {
    return {
        {"tbhero", {HeroRow(100001), HeroRow(100002), HeroRow(100003), HeroRow(100004)}},
        {"tbskills", {SkillRow(300001), SkillRow(310001)}},
        {"tbenemy", ConfigDocument::array({ConfigDocument{
                        {"ID", 400001}, {"Prefab", "Slime"}, {"Name", "史莱姆"}, {"HPMax", 30}, {"Mobility", 2},
                        {"Skills", {310001}}, {"DropNumRange", {1, 2}},
                        {"DropChance", ConfigDocument::parse("[[500001, 50], [610001, 10, 3]]")}, {"Desc", ""}}})},
        {"tbitems", {ItemRow(500001, false, ConfigDocument::array()),
                     ItemRow(610001, true, ConfigDocument::parse("[[500001, 2], [0, 0]]")),
                     ItemRow(610999, true, ConfigDocument::array())}},
        {"tbguest", {GuestRow(200001), GuestRow(200002), GuestRow(200003), GuestRow(200004)}},
    };
}

// Comparing rendered text covers severity, file, ID, field and wording at once, and a failure
// prints something readable. The order of the problems is kept, so it is checked too.
std::vector<std::string> TextsOf(const cfg::TableProblems& problems) {
    std::vector<std::string> texts;
    for (const auto& p : problems) texts.push_back(p.ToString());
    return texts;
}

// The fixture's kitchen shows one card per fixture guest.
constexpr std::int32_t kCards = 4;

// Returns a reference into the documents so a case can edit the row in place. at() throws on a
// misspelt table name, where operator[] would quietly add an empty table. The index follows the
// row order in ConsistentDocs: among the items, 0 is the raw ingredient, 1 the dish with a recipe
// and 2 the failed dish.
ConfigDocument& Row(Docs& docs, const char* key, std::size_t index) { return docs.at(key).at(index); }

// The broken-rule cases rest on this one: since the untouched fixture reports nothing, whatever
// they report comes from their own edit.
TEST(CheckTables, AConsistentFixtureHasNoProblems) {
    EXPECT_THAT(cfg::CheckTables(dktest::TablesFrom(ConsistentDocs()), kCards), IsEmpty());
}

// Each case breaks the fixture in one place and lists the complete expected output, so an
// additional problem or a changed order fails as well as a missing one. Errors and warnings are
// told apart by the prefix of the text.
TEST(CheckTables, FindsEachBrokenRule) {
    struct Case {
        const char* name;
        std::function<void(Docs&)> breakIt;
        std::vector<std::string> problems;
    };
    // Two cases need a second look. The guest gap leaves rows 200001, 200002 and 200004; the
    // unbroken run ends at 200002, so 200004 counts as missing although its row exists, and that
    // same row is warned about as never shown. The malformed HP case holds five effects but
    // expects four errors: the last one, written with a full-width minus, draws no problem.
    const Case cases[] = {
        {"hero ID is also an enemy ID", [](Docs& d) { Row(d, "tbenemy", 0)["ID"] = 100002; },
         {"error: Configs/tbhero.json: ID 100002: field \"ID\": is also an enemy ID in Configs/tbenemy.json; "
          "the battle would take this hero for an enemy"}},
        {"hero skill missing", [](Docs& d) { Row(d, "tbhero", 1)["Skills"] = {300001, 300009}; },
         {"error: Configs/tbhero.json: ID 100002: field \"Skills[1]\": skill 300009 is not a row of Configs/tbskills.json"}},
        {"enemy skill missing", [](Docs& d) { Row(d, "tbenemy", 0)["Skills"] = {310009}; },
         {"error: Configs/tbenemy.json: ID 400001: field \"Skills[0]\": skill 310009 is not a row of Configs/tbskills.json"}},
        {"enemy without skills", [](Docs& d) { Row(d, "tbenemy", 0)["Skills"] = ConfigDocument::array(); },
         {"error: Configs/tbenemy.json: ID 400001: field \"Skills\": is empty; the enemy attacks with its first skill"}},
        {"hero without skills", [](Docs& d) { Row(d, "tbhero", 0)["Skills"] = ConfigDocument::array(); },
         {"warning: Configs/tbhero.json: ID 100001: field \"Skills\": is empty; the hero has nothing to do in battle"}},
        {"hero skill beyond the SP cap", [](Docs& d) { d.at("tbskills")[0] = SkillRow(300001, 6); },
         {"warning: Configs/tbhero.json: ID 100001: field \"Skills[0]\": skill 300001 costs 6 SP, more than a hero can ever hold (5)",
          "warning: Configs/tbhero.json: ID 100002: field \"Skills[0]\": skill 300001 costs 6 SP, more than a hero can ever hold (5)",
          "warning: Configs/tbhero.json: ID 100003: field \"Skills[0]\": skill 300001 costs 6 SP, more than a hero can ever hold (5)",
          "warning: Configs/tbhero.json: ID 100004: field \"Skills[0]\": skill 300001 costs 6 SP, more than a hero can ever hold (5)"}},
        {"drop item missing, short entries",
         [](Docs& d) { Row(d, "tbenemy", 0)["DropChance"] = ConfigDocument::parse("[[500009, 5], [500001], []]"); },
         {"error: Configs/tbenemy.json: ID 400001: field \"DropChance[0]\": item 500009 is not a row of Configs/tbitems.json",
          "warning: Configs/tbenemy.json: ID 400001: field \"DropChance[1]\": has 1 of 2 numbers (item ID, chance); it cannot drop",
          "warning: Configs/tbenemy.json: ID 400001: field \"DropChance[2]\": has 0 of 2 numbers (item ID, chance); it cannot drop"}},
        {"short drop range", [](Docs& d) { Row(d, "tbenemy", 0)["DropNumRange"] = {1}; },
         {"warning: Configs/tbenemy.json: ID 400001: field \"DropNumRange\": has 1 of 2 entries (fewest and most draws); the enemy cannot drop"}},
        {"inverted drop range", [](Docs& d) { Row(d, "tbenemy", 0)["DropNumRange"] = {3, 1}; },
         {"error: Configs/tbenemy.json: ID 400001: field \"DropNumRange\": fewest draws 3 exceeds most draws 1"}},
        {"recipe ingredient missing, short entry",
         [](Docs& d) { Row(d, "tbitems", 1)["Recipe"] = ConfigDocument::parse("[[500002, 1], [500001]]"); },
         {"error: Configs/tbitems.json: ID 610001: field \"Recipe[0]\": ingredient 500002 is not a row of Configs/tbitems.json",
          "warning: Configs/tbitems.json: ID 610001: field \"Recipe[1]\": has 1 of 2 numbers (ingredient ID, count); the recipe cannot be used"}},
        {"battle item without a skill row", [](Docs& d) { Row(d, "tbitems", 0)["UseRange"] = 2; },
         {"warning: Configs/tbitems.json: ID 500001: field \"UseRange\": is 2, so the battle offers the item, but "
          "Configs/tbskills.json has no row 500001 to say what it does"}},
        {"dish without recipe", [](Docs& d) { Row(d, "tbitems", 1)["Recipe"] = ConfigDocument::array(); },
         {"warning: Configs/tbitems.json: ID 610001: field \"Recipe\": is empty; the dish can never be cooked"}},
        {"failed dish missing", [](Docs& d) { d.at("tbitems").erase(2); },
         {"error: Configs/tbitems.json: ID 610999: field \"ID\": missing: cooking yields it when no recipe matches"}},
        {"failed dish is no dish", [](Docs& d) { Row(d, "tbitems", 2)["IsDish"] = false; },
         {"error: Configs/tbitems.json: ID 610999: field \"IsDish\": is false: the failed dish must be a dish to appear in the dish list"}},
        {"party hero missing", [](Docs& d) { d.at("tbhero").erase(2); },
         {"error: Configs/tbhero.json: ID 100003: field \"ID\": missing: every new adventure puts this hero in the party"}},
        {"guest gap", [](Docs& d) { d.at("tbguest").erase(2); },
         {"error: Configs/tbguest.json: ID 200003: field \"ID\": missing: the kitchen shows guests 200001 to 200004 without gaps",
          "error: Configs/tbguest.json: ID 200004: field \"ID\": missing: the kitchen shows guests 200001 to 200004 without gaps",
          "warning: Configs/tbguest.json: ID 200004: field \"ID\": is never shown: the guest cards show the consecutive IDs 200001 to 200002"}},
        {"malformed HP effects",
         [](Docs& d) { Row(d, "tbskills", 1)["Effect"] = {"HP", "HP+", "HP-1x", "HP+99999999999", "HP－20"}; },
         {"error: Configs/tbskills.json: ID 310001: field \"Effect[0]\": \"HP\" has no sign after \"HP\"",
          "error: Configs/tbskills.json: ID 310001: field \"Effect[1]\": \"HP+\" has no amount after the sign",
          "error: Configs/tbskills.json: ID 310001: field \"Effect[2]\": \"HP-1x\" amount \"1x\" is not a decimal integer",
          "error: Configs/tbskills.json: ID 310001: field \"Effect[3]\": \"HP+99999999999\" amount 99999999999 does not fit in a 32-bit integer"}},
    };
    for (const Case& c : cases) {
        // A new copy for each case, because breakIt edits the documents and one fault must not
        // leak into the next case.
        Docs docs = ConsistentDocs();
        c.breakIt(docs);
        EXPECT_EQ(TextsOf(cfg::CheckTables(dktest::TablesFrom(docs), kCards)), c.problems) << c.name;
    }
}

// Uses six cards instead of the fixture's four and grows the table from three guests to six. Each
// card without a guest gives its own error: three rows leave 200004, 200005 and 200006 missing,
// and six rows leave none.
TEST(CheckTables, TheGuestTableHoldsOneGuestPerKitchenCard) {
    struct Case {
        int rows;
        std::vector<std::string> problems;
    };
    // The upper ID in this text, 200006, follows from the six cards passed to CheckTables below;
    // changing one means changing the other.
    const auto missing = [](int id) {
        return "error: Configs/tbguest.json: ID " + std::to_string(id) +
               ": field \"ID\": missing: the kitchen shows guests 200001 to 200006 without gaps";
    };
    const Case cases[] = {
        {3, {missing(200004), missing(200005), missing(200006)}},
        {4, {missing(200005), missing(200006)}},
        {5, {missing(200006)}},
        {6, {}},
    };
    for (const Case& c : cases) {
        Docs docs = ConsistentDocs();
        auto& guests = docs.at("tbguest");
        // The table is emptied first, so the fixture's own four guests do not add to the count.
        guests = ConfigDocument::array();
        // IDs run without gaps from 200001, so a case with five rows ends at 200005 and lacks just
        // 200006.
        for (int i = 0; i < c.rows; ++i) guests.push_back(GuestRow(200001 + i));
        EXPECT_EQ(TextsOf(cfg::CheckTables(dktest::TablesFrom(docs), 6)), c.problems) << c.rows << " rows";
    }
}

// Covers two kinds of fault: a spawn point naming an enemy that has no row, and a level that lacks
// one of the two sides. SpawnID 0 marks a hero slot, and other values are looked up as enemies.
TEST(CheckSpawnIDs, NamesLevelObjectAndUnwinnableLevels) {
    const cfg::Tables tables = dktest::TablesFrom(ConsistentDocs());
    // Each entry gives the level file, the object's number in it and its SpawnID. Level 100001 has
    // a hero slot and one real enemy, so its unknown 400007 is its one fault. Level 100002 has no
    // hero slot. Level 100003 names a hero's ID, 100001, as its enemy.
    const cfg::SpawnPoint spawns[] = {
        {"Levels/100001.tmj", 0, 0},      {"Levels/100001.tmj", 1, 400001}, {"Levels/100001.tmj", 2, 400007},
        {"Levels/100002.tmj", 0, 400001}, {"Levels/100003.tmj", 0, 0},      {"Levels/100003.tmj", 1, 100001},
    };
    // Unknown enemies come first, in spawn order, and the faults of whole levels follow. Level
    // 100003 appears in both groups, because a SpawnID without an enemy row does not count as
    // placing an enemy.
    EXPECT_THAT(TextsOf(cfg::CheckSpawnIDs(tables, spawns)),
                ElementsAre("error: Levels/100001.tmj: object 2: field \"SpawnID\": enemy 400007 is not a row of Configs/tbenemy.json",
                            "error: Levels/100003.tmj: object 1: field \"SpawnID\": enemy 100001 is not a row of Configs/tbenemy.json",
                            "error: Levels/100002.tmj: field \"SpawnID\": no spawn point is a hero slot (SpawnID 0); the battle could never end",
                            "error: Levels/100003.tmj: field \"SpawnID\": no spawn point places an enemy; the battle could never be won"));
}

// Tables hold short names while the assets are known by full paths, so the check has to add a
// prefix for each kind: hero Knight becomes Prefab/Hero/Knight, enemy Slime becomes
// Prefab/Enemy/Slime and effect Arrow becomes Prefab/SkillFX/Arrow. Icons are looked up as they
// stand.
TEST(CheckAssetNames, NamesUnknownSpritesAndTemplates) {
    const cfg::Tables tables = dktest::TablesFrom(ConsistentDocs());
    // The first set holds the sprites and the second the templates, and between them they cover
    // just what the fixture names.
    cfg::KnownAssets assets{{"heroKnight", "itemMeat", "skillSlash", "guestFarmer"},
                            {"Prefab/Hero/Knight", "Prefab/Enemy/Slime", "Prefab/SkillFX/Arrow"}};
    // This has to hold before anything is erased, or the problems found afterwards could not be
    // put down to the erased names.
    EXPECT_THAT(cfg::CheckAssetNames(tables, assets), IsEmpty());

    // Three erased names give seven errors, one for each row that uses them: one enemy, two skills
    // sharing Arrow and four guests sharing the sprite.
    assets.Sprites.erase("guestFarmer");
    assets.Templates.erase("Prefab/SkillFX/Arrow");
    assets.Templates.erase("Prefab/Enemy/Slime");
    // The expected order goes by table, with the enemy first, then the skills and then the guests,
    // and not by the order in which the names were erased.
    EXPECT_THAT(TextsOf(cfg::CheckAssetNames(tables, assets)),
                ElementsAre("error: Configs/tbenemy.json: ID 400001: field \"Prefab\": template \"Prefab/Enemy/Slime\" does not exist",
                            "error: Configs/tbskills.json: ID 300001: field \"SkillFX\": template \"Prefab/SkillFX/Arrow\" does not exist",
                            "error: Configs/tbskills.json: ID 310001: field \"SkillFX\": template \"Prefab/SkillFX/Arrow\" does not exist",
                            "error: Configs/tbguest.json: ID 200001: field \"Icon\": sprite \"guestFarmer\" is not in the atlas \"SpriteAtlas\"",
                            "error: Configs/tbguest.json: ID 200002: field \"Icon\": sprite \"guestFarmer\" is not in the atlas \"SpriteAtlas\"",
                            "error: Configs/tbguest.json: ID 200003: field \"Icon\": sprite \"guestFarmer\" is not in the atlas \"SpriteAtlas\"",
                            "error: Configs/tbguest.json: ID 200004: field \"Icon\": sprite \"guestFarmer\" is not in the atlas \"SpriteAtlas\""));
}

} // namespace
