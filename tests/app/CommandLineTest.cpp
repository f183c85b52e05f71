// The command line and the script format, parsed in-process.
#include <gmock/gmock.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/Script.h"

using ::testing::HasSubstr;

namespace {

// One list carries eight options together, so a parser that took too many or too few words for one
// option would misread those after it. The "-" after --script has to be taken as that option's
// value although it begins with a dash.
TEST(CommandLine, ReadsEveryOption) {
    const auto o = dk::ParseCommandLine({"--headless", "--scene", "Cook", "--seed", "7", "--size", "640x360",
                                         "--script", "-", "--mute", "--fullscreen", "--screenshot", "a.png"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Cook");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_TRUE(o.sizeGiven) << "a given size wins over the remembered window size";
    // An empty list is valid and leaves the defaults, so sizeGiven is what tells a size that was
    // typed from one that was filled in.
    EXPECT_FALSE(dk::ParseCommandLine({}).sizeGiven);
    EXPECT_EQ(dk::ParseCommandLine({}).scene, "Title");
    EXPECT_EQ(o.script, "-");
    EXPECT_TRUE(o.mute && o.fullscreen);
    EXPECT_EQ(o.screenshot, "a.png");
}

TEST(CommandLine, RejectsBadArgumentsByName) {
    // Each row pairs an argument list with a fragment the error text must contain. The fragments
    // quote the option or the bad value, so a general "bad arguments" message would not pass.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown argument \"--bogus\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed: \"-3\" is not a valid number"},
        {{"--size", "800"}, "--size: expected WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "outside"},
        {{"--assets", "/no/such/dir"}, "--assets: \"/no/such/dir\" is not a folder"},
        {{"--script", "/no/such/file"}, "--script: no file"},
        {{"--scene", "../etc"}, "is not a scene name"},
        {{"--autoplay", "0"}, "--autoplay: needs 1 cycle or more"},
        {{"--autoplay", "x"}, "--autoplay: \"x\" is not a valid number"},
        {{"--replay", "/no/such/file"}, "--replay: no file"},
        {{"--autoplay", "2", "--script", "-"}, "--autoplay and --script both play the game"},
    };
    for (const auto& c : cases) {
        try {
            dk::ParseCommandLine(c.args);
            // Reached only when parsing returned normally. ADD_FAILURE is not fatal, so the
            // remaining rows are still tried.
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const dk::CommandLineError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(Script, ChecksEveryLineBeforeRunning) {
    dk::ScriptCommands commands;
    std::vector<std::string> ran;
    // The two 1s hold the command to exactly one argument, which is why the bare "frames" further
    // down is refused. The handler steps no frames: it records its argument in ran, so ran shows
    // which lines ran and in what order.
    commands.Add("frames", 1, 1, "frames N", [&](const dk::ScriptLine& l) { ran.push_back(l.args[0]); });
    std::istringstream good("# comment\n\nframes 2   # trailing\nframes List/#3 #4\n");
    auto lines = dk::ParseScript(good, "s.txt", commands);
    // The comment line and the blank line give no step but still count as lines, so the first
    // "frames" is numbered 3. In the last line "#3" follows a slash and stays in the argument,
    // while "#4" follows a space and is dropped; kept, it would be a second argument.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 3);
    dk::RunScript(lines, commands);
    EXPECT_EQ(ran, (std::vector<std::string>{"2", "List/#3"})); // a child index is no comment

    // "#" inside a word is a path step ("/#3"), not a comment.
    std::istringstream step("frames Win.List/#3 #count\n");
    commands.Add("frames", 1, 1, "frames N", [&](const dk::ScriptLine& l) { ran.push_back(l.args[0]); });
    // The handlers append to ran, so the two entries of the first script must go before the next
    // comparison.
    ran.clear();
    dk::RunScript(dk::ParseScript(step, "s.txt", commands), commands);
    EXPECT_EQ(ran, (std::vector<std::string>{"Win.List/#3"}));

    // The first line is good and the second misspelt, so the error must carry number 2. It comes
    // from ParseScript alone; nothing is run here.
    std::istringstream unknown("frames 1\nfrmaes 2\n");
    EXPECT_THROW(
        {
            try {
                dk::ParseScript(unknown, "s.txt", commands);
            } catch (const dk::ScriptError& e) {
                EXPECT_THAT(e.what(), HasSubstr("s.txt:2: unknown command \"frmaes\""));
                // Thrown on so that EXPECT_THROW sees the exception too: the inner catch checks
                // the text, the outer macro the type. Without this the macro would report that
                // nothing was thrown.
                throw;
            }
        },
        dk::ScriptError);
    std::istringstream arity("frames\n");
    EXPECT_THROW(dk::ParseScript(arity, "s.txt", commands), dk::ScriptError);
}

// Five lines give three steps. The BOM has to be skipped before the first "#" is looked at, or
// that line would be read as an unknown command. A tab counts as white space like a blank does,
// and the "#" in "A#B" follows a letter, so it belongs to the path.
TEST(Script, ACommentStartsAtTheLineStartOrAfterWhiteSpace) {
    dk::ScriptCommands commands;
    commands.Add("click", 1, 1, "click PATH", [](const dk::ScriptLine&) {});
    std::istringstream in("\xEF\xBB\xBF# written by an editor that adds a BOM\n"
                          "click Canvas/Controls/#0\n"
                          "click Canvas/#1\t# after a tab\n"
                          "  # indented\n"
                          "click A#B #c\n");
    const auto lines = dk::ParseScript(in, "s.txt", commands);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].args, (std::vector<std::string>{"Canvas/Controls/#0"}));
    EXPECT_EQ(lines[1].args, (std::vector<std::string>{"Canvas/#1"}));
    EXPECT_EQ(lines[2].args, (std::vector<std::string>{"A#B"}));
}

TEST(Script, AFailingStepNamesItsLine) {
    dk::ScriptCommands commands;
    commands.Add("boom", 0, 0, "boom", [](const dk::ScriptLine&) { throw std::runtime_error("went wrong"); });
    std::istringstream in("\nboom\n");
    auto lines = dk::ParseScript(in, "s.txt", commands);
    try {
        dk::RunScript(lines, commands);
        FAIL();
    } catch (const dk::ScriptError& e) {
        EXPECT_THAT(e.what(), HasSubstr("s.txt:2: boom: went wrong"));
    }
}

} // namespace
