// Building tables from documents: row enumeration, file order, duplicate IDs,
// lookup, build order of the root and the message that names file and row.
#include "config/Tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace {

using cfg::ConfigDocument;
using cfg::ConfigFormatError;
using ::testing::ElementsAre;

// Feeds small in-memory documents to a battle quest table and to the root Tables object, then
// checks the rows, lookups and error texts that come out. Quest makes a valid row, which the tests
// use as it is or spoil in one field, so that each failure has a single cause. Construction does
// all the reading: a table either exists complete or its constructor has thrown ConfigFormatError.
// For the root, a recording callback stands in for the files and shows which keys were asked for.
ConfigDocument Quest(int id) {
    return {{"ID", id}, {"Description", "击败所有敌人"}, {"IsMain", true}, {"CompleteCon", ConfigDocument::array()}};
}

std::vector<int> IDsOf(const cfg::TbBattleQuest& table) {
    std::vector<int> ids;
    for (const auto& row : table.DataList()) ids.push_back(row->ID);
    return ids;
}

TEST(ConfigTable, RowsComeFromTheRootInFileOrder) {
    EXPECT_THAT(IDsOf(cfg::TbBattleQuest(ConfigDocument{Quest(3), Quest(1), Quest(2)})), ElementsAre(3, 1, 2));

    // A root object gives its member values in file order, not key order.
    const auto byName = ConfigDocument::parse(R"({"z": {"ID": 1, "Description": "", "IsMain": false, "CompleteCon": []},
                                                  "a": {"ID": 2, "Description": "", "IsMain": false, "CompleteCon": []}})");
    // The keys are "z" then "a", so a document type that sorts its keys would give 2, 1.
    EXPECT_THAT(IDsOf(cfg::TbBattleQuest(byName)), ElementsAre(1, 2));

    // An empty array is accepted, whereas an empty object is refused as a root; the error cases
    // below pin that side.
    const cfg::TbBattleQuest empty(ConfigDocument::array());
    EXPECT_TRUE(empty.DataList().empty() && empty.DataMap().empty()) << "an empty array is an empty table";
}

TEST(ConfigTable, LookupSharesTheRowOrNamesTheMissingID) {
    const cfg::TbBattleQuest table(ConfigDocument{Quest(700001), Quest(700002)});
    // Compares addresses, not contents: lookup must hand out the very row that DataList holds, not
    // a copy.
    EXPECT_EQ(&table[700002], table.DataList()[1].get());
    EXPECT_EQ(table.DataMap().at(700001), table.DataList()[0]);
    EXPECT_TRUE(table.Contains(700001));
    EXPECT_FALSE(table.Contains(700003));
    // Caught by hand because both the text and the ID carried by the exception are checked.
    try {
        table[700003];
        FAIL() << "missing ID found";
    } catch (const cfg::ConfigLookupError& e) {
        EXPECT_STREQ(e.what(), "Configs/tbbattlequest.json: no row with ID 700003");
        EXPECT_EQ(e.ID(), 700003);
    }
}

TEST(ConfigTable, ErrorsNameFileRowIDFieldAndPointer) {
    struct Case {
        const char* name;
        ConfigDocument doc;
        std::string message;
        std::string pointer;
    };
    // Placed after three good rows, so it is row 3 counting from 0. Its ID is readable, so the
    // message can quote it.
    ConfigDocument badField = Quest(700004);
    badField["IsMain"] = "yes";
    // Here the ID itself has the wrong kind, so the message can give only the row number.
    ConfigDocument badID = Quest(0);
    badID["ID"] = "700004";
    // The pointer is a JSON Pointer into the document, empty when the root is at fault; a slash
    // inside a key is written ~1, so "a/b" becomes "/a~1b". The oversized table is filled with
    // zeros, which are not valid rows either: getting the size message proves that the limit is
    // tested before any row is read.
    const Case cases[] = {
        {"wrong kind", {Quest(700001), Quest(700002), Quest(700003), badField},
         R"(Configs/tbbattlequest.json: row 3 (ID 700004): field "IsMain": expected true or false, got a string)",
         "/3/IsMain"},
        {"unreadable ID", {Quest(700001), badID},
         R"(Configs/tbbattlequest.json: row 1: field "ID": expected a number, got a string)", "/1/ID"},
        {"not an object", {Quest(700001), 5}, "Configs/tbbattlequest.json: row 1: expected an object, got an integer",
         "/1"},
        {"duplicate ID, rows otherwise equal", {Quest(700001), Quest(700002), Quest(700001)},
         R"(Configs/tbbattlequest.json: row 2 (ID 700001): field "ID": duplicate ID, already used by row 0)", "/2/ID"},
        {"null root", ConfigDocument(), "Configs/tbbattlequest.json: expected an array of rows (or an object of rows), got null", ""},
        {"empty object root", ConfigDocument::object(),
         "Configs/tbbattlequest.json: expected an array of rows (or an object of rows), got an empty object", ""},
        {"number root", 7, "Configs/tbbattlequest.json: expected an array of rows (or an object of rows), got an integer", ""},
        {"string root", "rows", "Configs/tbbattlequest.json: expected an array of rows (or an object of rows), got a string", ""},
        {"too many rows", ConfigDocument(std::vector<int>(cfg::detail::kMaxRows + 1, 0)),
         "Configs/tbbattlequest.json: the table has 100001 rows; at most 100000 are read", ""},
        {"root object member", ConfigDocument::parse(R"({"a/b": {"ID": 1, "Description": 2, "IsMain": false, "CompleteCon": []}})"),
         R"(Configs/tbbattlequest.json: row 0 (ID 1): field "Description": expected a string, got an integer)",
         "/a~1b/Description"},
    };
    for (const Case& c : cases) {
        try {
            cfg::TbBattleQuest table(c.doc);
            // Not fatal, so one document that loads by mistake does not keep the remaining cases
            // from running.
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const ConfigFormatError& e) {
            EXPECT_EQ(e.what(), c.message) << c.name;
            EXPECT_EQ(e.Place().Pointer, c.pointer) << c.name;
        }
    }
}

TEST(Tables, LoadsEachKeyOnceInOrderAndStopsAtTheFirstBadTable) {
    // Pins the key list itself; the check on the recorded calls then shows that loading follows
    // it.
    EXPECT_THAT(cfg::Tables::TableKeys, ElementsAre("tbsyssetting", "tbenemy", "tbhero", "tbbattlequest", "tbitems",
                                                    "tbskills", "tbguest"));
    std::vector<std::string> asked;
    // The key is copied into a string, since a string_view need not outlive the call. Only the
    // quest table gets a row; the others are valid but empty.
    const cfg::Tables tables([&](std::string_view key) {
        asked.emplace_back(key);
        return key == "tbbattlequest" ? ConfigDocument{Quest(700001)} : ConfigDocument::array();
    });
    EXPECT_THAT(asked, ElementsAre("tbsyssetting", "tbenemy", "tbhero", "tbbattlequest", "tbitems", "tbskills",
                                   "tbguest"));
    EXPECT_EQ(tables.TbBattleQuest()[700001].Description, "击败所有敌人");

    asked.clear();
    EXPECT_THROW(cfg::Tables([&](std::string_view key) {
                     asked.emplace_back(key);
                     // "[5]" parses as JSON and has an acceptable root, so the failure comes from
                     // building the hero table. The four keys after it must not be asked for.
                     return key == "tbhero" ? ConfigDocument::parse("[5]") : ConfigDocument::array();
                 }),
                 ConfigFormatError);
    EXPECT_THAT(asked, ElementsAre("tbsyssetting", "tbenemy", "tbhero"));
}

TEST(Tables, TypeIDsAreTheNameHashes) {
    // Written out as literals so that a change to the hash or to a hashed name fails here instead
    // of silently giving new IDs.
    EXPECT_EQ(cfg::BattleQuest::TypeID, 905655018);
    EXPECT_EQ(cfg::Enemy::TypeID, 67100520);
    EXPECT_EQ(cfg::Guest::TypeID, 69156280);
    EXPECT_EQ(cfg::Hero::TypeID, 2245658);
    EXPECT_EQ(cfg::Item::TypeID, 2289459);
    EXPECT_EQ(cfg::Skill::TypeID, 79944241);
    EXPECT_EQ(cfg::SysSetting::TypeID, -874056989);
}

} // namespace
