// duskkitchen: the game, its headless mode and its script runner.
#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"
#ifdef __EMSCRIPTEN__
#include "app/BrowserMain.h"
#endif

int main(int argc, char** argv) {
    dk::CommandLine options;
    try {
        options = dk::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const dk::CommandLineError& e) {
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
#ifdef __EMSCRIPTEN__
    return dk::RunInBrowser(std::move(options));
#else
    return dk::Game(std::move(options)).Run();
#endif
}
