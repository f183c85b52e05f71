#pragma once
// The command line of `duskkitchen` (see --help).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dk {

struct CommandLine {
    bool headless = false;
    std::string scene = "Title";
    std::vector<std::string> assetDirs;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> script; // a path, or "-" for standard input
    std::optional<std::string> screenshot;
    int width = 1280, height = 720;
    bool sizeGiven = false; // --size overrides the remembered window size
    bool fullscreen = false;
    bool mute = false;
    std::optional<std::string> font;
    bool checkAssets = false;
    bool verbose = false; // info and debug lines too
    std::optional<std::string> saveDir; // the run's save folder; headless runs keep none without it
    std::optional<std::string> pictureCache; // rasterised pictures; headless runs keep none without it
    // Soak and replay tools (docs/scripting.md).
    bool checkInvariants = false;
    std::optional<int> autoplay; // cycles
    std::optional<std::string> record;
    std::optional<std::string> replay;
    bool help = false;
    bool version = false;
};

// Throws CommandLineError with a message naming the bad argument.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

struct CommandLineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string UsageText();

} // namespace dk
