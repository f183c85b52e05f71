// The interface through the program: script clicks and taps on the gallery,
// their errors, and a font that cannot draw Chinese stopping the start-up.
#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "support/EngineFixture.h"
#include "support/RunProgram.h"

namespace {

using dktest::RunProgram;
using testing::HasSubstr;

// No state is compared: exit code 0 is the proof, since a path that matches nothing or a tap off
// the screen ends the program with 1, as the next test shows.
TEST(InterfaceProgramTest, ScriptClicksAndTapsReachTheGallery) {
    const auto run = RunProgram({"--headless", "--scene", "Gallery", "--script", "-"},
                                "click Canvas/PanelButtons/BtnOpen\ntap 320 180\nclick Canvas/PanelBag/ScrollView/Viewport/Content/#5\n");
    EXPECT_EQ(run.exitCode, 0) << run.out;
}

TEST(InterfaceProgramTest, APathThatMatchesNothingFailsTheLine) {
    // The good first line makes the failing one number 2, so the message must count lines and not
    // just name the first.
    auto run = RunProgram({"--headless", "--scene", "Gallery", "--script", "-"}, "frames 1\nclick Canvas/PanelButtons/BtnClose\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.out, HasSubstr("<stdin>:2: click: no node \"Canvas/PanelButtons/BtnClose\""));
    run = RunProgram({"--headless", "--scene", "Gallery", "--script", "-"}, "tap 2000 100\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.out, HasSubstr("<stdin>:1: tap: (2000, 100) lies off the screen"));
}

// The sizes cover wide, tall and odd-numbered windows. The far corners use 640 and 360 themselves,
// not 639 and 359, so a point right on the edge must still count as on the screen once scaled to
// the window.
TEST(InterfaceProgramTest, TheReferenceCornersCanBeTappedAtEverySize) {
    for (const char* size : {"1000x400", "1680x720", "1001x401", "999x333", "640x360", "800x1280"}) {
        auto run = RunProgram({"--headless", "--scene", "Gallery", "--size", size, "--script", "-"},
                              "tap 0 0\ntap 640 0\ntap 0 360\ntap 640 360\ntap 320 180\n");
        EXPECT_EQ(run.exitCode, 0) << size << ": " << run.out;
    }
}

TEST(InterfaceProgramTest, AFontThatIsNoFontStopsTheStartUp) {
    dktest::TempDir dir;
    dir.Write("plain.ttf", "not a font at all");
    // Two scenes by two fonts give four runs: plain.ttf exists but holds ordinary text, and
    // missing.ttf is never written.
    for (const char* scene : {"Gallery", "Title"})
        for (const char* font : {"plain.ttf", "missing.ttf"}) {
            SCOPED_TRACE(std::string(scene) + ", " + font);
            const auto run = RunProgram({"--headless", "--scene", scene, "--screenshot", (dir.Path() / "shot.png").string(),
                                         "--font", (dir.Path() / font).string()});
            EXPECT_EQ(run.exitCode, 3);
            EXPECT_THAT(run.out, HasSubstr("start-up failed"));
            EXPECT_THAT(run.out, HasSubstr(font));
            // The screenshot was asked for, so its absence shows that the program stopped before
            // saving a picture.
            EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shot.png"));
        }
}

} // namespace
