// The program's screenshots: --screenshot after start-up, and the script command.
#include <gmock/gmock.h>

#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"

namespace {

// Starts the built program through the shell and judges it from outside: by its exit code, its
// merged output and the files it leaves. Each test owns a temporary folder for the program's log,
// its script and its pictures. Every run writes the same log file, so its text is copied into the
// result before the next run replaces it.
struct ProgramRun {
    int exitCode;
    std::string output;
};

// The shell splits args at spaces, which is how one string carries several options; a path put
// into it must hold no spaces.
ProgramRun Program(const std::string& args, const dktest::TempDir& dir) {
    const auto out = dir.Path() / "output.txt";
    const std::string command = std::string(DK_BINARY_PATH) + " " + args + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    // std::system returns a wait status, not the exit code, so it is decoded first. A shell that
    // did not exit normally gives -1, which equals neither code expected below.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// A file that is absent or cannot be decoded counts as a mismatch, like a wrong size.
bool PngOfSize(const std::filesystem::path& file, int w, int h) {
    SDL_Surface* png = IMG_Load(file.string().c_str());
    if (!png) return false;
    const bool ok = png->w == w && png->h == h;
    SDL_FreeSurface(png);
    return ok;
}

TEST(ScreenshotProgramTest, HeadlessStartUpScreenshotAndScriptScreenshots) {
    dktest::TempDir dir;
    const auto first = dir.Path() / "first.png";
    ProgramRun run = Program("--headless --scene 100001 --size 320x180 --screenshot " + first.string(), dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(PngOfSize(first, 320, 180));

    const auto later = dir.Path() / "later.png";
    dir.Write("shots.txt", "frames 3\nscreenshot " + later.string() + "\n");
    run = Program("--headless --scene 100001 --size 200x120 --script " + (dir.Path() / "shots.txt").string(), dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(PngOfSize(later, 200, 120));
}

TEST(ScreenshotProgramTest, AnUnwritableFileFailsTheStepWithItsNameAndReason) {
    dktest::TempDir dir;
    // The parent folder is never created, so the file cannot be opened at all.
    const std::string missing = (dir.Path() / "missing-folder" / "x.png").string();
    ProgramRun run = Program("--headless --scene 100001 --screenshot " + missing, dir);
    EXPECT_EQ(run.exitCode, 1) << "a failed write is a failed step, not a failed start";
    EXPECT_THAT(run.output, testing::HasSubstr("--screenshot: cannot write \"" + missing + "\": No such file or directory"));
    // /dev/full opens normally and refuses the data, so this error appears only once bytes are
    // written out.
    run = Program("--headless --scene 100001 --screenshot /dev/full", dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, testing::HasSubstr("cannot write \"/dev/full\": No space left on device"));
    struct Case {
        std::string step, says;
    } cases[] = {
        {"screenshot " + missing, "shot.txt:1: screenshot: cannot write \"" + missing + "\""},
        {"screenshot /dev/full", "shot.txt:1: screenshot: cannot write \"/dev/full\": No space left on device"},
        {"dump /dev/full", "shot.txt:1: dump: cannot write \"/dev/full\": No space left on device"},
        {"dump " + dir.Path().string(), "shot.txt:1: dump: cannot write \"" + dir.Path().string() + "\": Is a directory"},
    };
    for (const auto& c : cases) {
        // Each case rewrites the script as a single line, hence the "shot.txt:1" in every expected
        // message.
        dir.Write("shot.txt", c.step + "\n");
        run = Program("--headless --scene 100001 --script " + (dir.Path() / "shot.txt").string(), dir);
        EXPECT_EQ(run.exitCode, 1) << c.step;
        EXPECT_THAT(run.output, testing::HasSubstr(c.says)) << c.step;
    }
}

} // namespace
