// The browser's side of the program: the page's animation frames drive the
// game, and the page's script reaches it through the dk hooks (dk.run,
// dk.dump, dk.where). Only the browser build compiles this file.
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/BrowserMain.h"
#include "app/Game.h"

namespace dk {
namespace {

std::unique_ptr<Game> game;
std::string reply; // the last hook's answer, read by the page before the next call

void BrowserFrame() {
    EM_ASM({ if (Module.dkFitCanvas) Module.dkFitCanvas(); });
    const int code = game->Frame();
    if (code == Game::kRunning) return;
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.dkStopped) Module.dkStopped($0); }, code);
}

} // namespace

int RunInBrowser(CommandLine options) {
    game = std::make_unique<Game>(std::move(options));
    // The loop exists before the window is made: SDL sets its timing on it.
    emscripten_set_main_loop(BrowserFrame, 0, false);
    emscripten_pause_main_loop();
    if (const int code = game->Begin(); code != kExitOk) {
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.dkStopped) Module.dkStopped($0); }, code);
        return code;
    }
    emscripten_resume_main_loop();
    EM_ASM({ if (Module.dkStarted) Module.dkStarted(); });
    return kExitOk;
}

} // namespace dk

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* dk_run(const char* script) {
    dk::reply = dk::game ? dk::game->RunScriptText(script) : "the game has not started";
    return dk::reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* dk_dump() {
    dk::reply = dk::game ? dk::game->DumpState() : "null";
    return dk::reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* dk_where(const char* target) {
    dk::reply = dk::game ? dk::game->ScreenPointOf(target) : R"({"error":"the game has not started"})";
    return dk::reply.c_str();
}

} // extern "C"
