// The kind and range rules every file format reads its values with.
#include "engine/serial/JsonReader.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/Errors.h"

namespace {

using Reader = eng::JsonReader<nlohmann::json>;
// Checks the typed reads of JsonReader against the exact problem text they raise. The file name
// here is only a label that starts each message; nothing is opened. ProblemOf runs a read and
// turns its AssetError into text, so that a failure can be compared like a value. The integer test
// drives three reading rules from one table, and the other test follows the place named in a
// message through nested members and lists.
const eng::FileProblems kProblems("Data/test.json");

// Only AssetError is caught; another exception type would escape and fail the test. The fixed text
// at the end makes a read that wrongly succeeds show up in the comparison.
std::string ProblemOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const eng::AssetError& e) {
        return e.what();
    }
    return "no problem";
}

TEST(JsonReader, IntegerRulesDifferOnlyWhereTheFormatsDo) {
    struct Case {
        const char* json;
        std::function<std::int32_t(const Reader&)> read;
        // Either the number the read must return or the part of the message that follows the file
        // name.
        std::variant<std::int32_t, const char*> expected;
    };
    // Three rules for the same input: exact refuses 2.0 because it is not stored as an integer,
    // towardZero cuts -2.7 to -2, and whole takes 2.0 but not 2.5 and also keeps to -5 to 5.
    const auto exact = [](const Reader& r) { return r.Integer(); };
    const auto towardZero = [](const Reader& r) { return r.IntegerTowardZero(); };
    const auto whole = [](const Reader& r) { return r.WholeNumber(-5, 5); };
    const std::vector<Case> cases = {
        {"2", exact, 2},
        {"2.0", exact, "/v: expected an integer, got a number"},
        {"-2147483648", exact, INT32_MIN},
        {"2147483648", exact, "/v: number 2147483648 does not fit in a 32-bit integer"},
        {"18446744073709551615", exact, "/v: number 18446744073709551615 does not fit"},
        {"-2.7", towardZero, -2},
        {"2147483647.9", towardZero, INT32_MAX},
        {"-3e9", towardZero, "/v: number -3e+09 does not fit"},
        {"\"2\"", towardZero, "/v: expected a number, got a string"},
        {"2.0", whole, 2},
        {"2.5", whole, "/v: expected a whole number, got 2.5"},
        {"6", whole, "/v: must be between -5 and 5, got 6"},
    };
    for (const Case& c : cases) {
        // The value sits in a member so that the messages have a place to name, "/v".
        const nlohmann::json doc = {{"v", nlohmann::json::parse(c.json)}};
        const Reader v = Reader(doc, kProblems).Member("v");
        if (const auto* number = std::get_if<std::int32_t>(&c.expected)) {
            EXPECT_EQ(c.read(v), *number) << c.json;
        } else {
            EXPECT_THAT(ProblemOf([&] { c.read(v); }),
                        testing::HasSubstr(std::string("Data/test.json: ") + std::get<const char*>(c.expected)))
                << c.json;
        }
    }
}

TEST(JsonReader, MissingAndUnknownMembersAreNamedAtTheirEscapedPlace) {
    // JSON Pointer writes "~" as "~0" and "/" as "~1", so the key "a/b" appears as "a~1b" and
    // "x~y" as "x~0y".
    const nlohmann::json doc = nlohmann::json::parse(R"({"a/b": {"x~y": 1}, "list": [true, 3]})");
    const Reader root(doc, kProblems);
    // Asking for an absent member does not fail by itself; the String read does, and so can say
    // which kind it wanted.
    EXPECT_EQ(ProblemOf([&] { root.Member("a/b").Member("gone").String(); }),
              "Data/test.json: /a~1b/gone: expected a string, got nothing (the field is missing)");
    EXPECT_EQ(ProblemOf([&] { root.Member("a/b").OnlyKeys({"z"}); }),
              "Data/test.json: /a~1b/x~0y: unknown field \"x~y\" (known here: z)");
    EXPECT_EQ(ProblemOf([&] { root.Member("list").List("an array of booleans", [](const Reader& e) { return e.Bool(); }); }),
              "Data/test.json: /list/1: expected true or false, got an integer");
    EXPECT_EQ(ProblemOf([&] { root.Member("list").Member("k"); }),
              "Data/test.json: /list: expected an object, got an array");
}

} // namespace
