// duskkitchen: the game, its headless mode and its script runner.
#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/platform/Allocator.h"
#ifdef __EMSCRIPTEN__
#include "app/BrowserMain.h"
#endif

int main(int argc, char** argv) {
    eng::ReturnLargeBlocksToTheSystem();
    dk::CommandLine options;
    try {
        options = dk::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const dk::CommandLineError& e) {
        std::cerr << "duskkitchen: " << e.what() << '\n';
        return dk::kExitBadCommandLine;
    }
    try {
        eng::FrameProfile::Configure();
    } catch (const std::invalid_argument& e) {
        std::cerr << "duskkitchen: " << e.what() << '\n';
        return dk::kExitBadCommandLine;
    }
    if (options.help) {
        std::cout << dk::UsageText();
        return dk::kExitOk;
    }
    if (options.version) {
        std::cout << "duskkitchen " << DK_VERSION << '\n';
        return dk::kExitOk;
    }
    // Standard output carries only what was asked for; the log goes to standard error.
    // Autoplay and replays were asked for their report, which is info.
    eng::Log::SetThreshold(options.verbose                       ? eng::LogLevel::Debug
                           : options.autoplay || options.replay ? eng::LogLevel::Info
                                                                : eng::LogLevel::Warning);
#ifdef __EMSCRIPTEN__
    return dk::RunInBrowser(std::move(options));
#else
    return dk::Game(std::move(options)).Run();
#endif
}
