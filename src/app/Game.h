#pragma once
// One run of the program: sets the engine up from the command line, loads the
// first scene, then plays it in a window or headless, or runs a script.
#include <memory>
#include <string>

#include <optional>

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/InputRecording.h"
#include "app/Script.h"
#include "engine/core/Log.h"

namespace eng {
class Engine;
class HeadlessTarget;
class Renderer;
class Window;
}

namespace dk {
class WindowTracker;
class RunMonitor;
}

namespace dk {

enum ExitCode { kExitOk = 0, kExitScriptFailed = 1, kExitBadCommandLine = 2, kExitStartupFailed = 3 };

class Game {
public:
    explicit Game(CommandLine options);
    ~Game();

    // Returns the process exit code; never throws.
    int Run();

    // For a host that paces frames itself (the browser): Begin once, then
    // Frame once per display frame until it returns an exit code. Neither throws.
    static constexpr int kRunning = -1;
    int Begin();
    int Frame();
    // The hooks of the host's tools: script lines as --script runs them, at
    // 1/60 s per frame ("" when all ran, else the error); the dump as `dump`
    // writes it; the screen pixel a tap on a node path or "cell X Y" goes to.
    std::string RunScriptText(const std::string& text);
    std::string DumpState();
    std::string ScreenPointOf(const std::string& target);

private:
    void Start(std::optional<Recording> replay); // throws StartupError
    // Counts the errors logged; the first one while starting up fails the start.
    void WatchErrors();
    // The exit code of a run that returned `code`, given the errors it logged.
    int Unattended(int code) const;
    void StepFrame();       // one frame in the current mode, then the start-up checks
    void StepEngineFrame();
    // The loaded scenes, for the slow-frame log line.
    std::string SceneNames() const;
    // Draws the scenes as they are now and writes the frame as a PNG.
    void SaveScreenshot(const std::string& file);
    void AdvanceSeconds(double seconds);
    // What the game is still busy with, or null; waiting asks it every frame, so it builds no text.
    const char* BusyWith() const;
    // The same as a message (with the block's depth), or empty.
    std::string BusyReason() const;
    bool WaitIdle(double timeoutSeconds);
    void RegisterScriptCommands();
    int RunScriptFile();
    int RunWindowed();
    int RunHeadless();
    int RunReplay();
    int RunAutoplay();

    CommandLine options_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::Window> window_;
    std::unique_ptr<eng::HeadlessTarget> headless_; // made for the first headless screenshot
    std::unique_ptr<eng::Renderer> renderer_;       // after its SDL renderer's owner: goes first
    std::unique_ptr<WindowTracker> windowTracker_;
    std::unique_ptr<RunMonitor> monitor_; // --record, --replay, --check-invariants
    ScriptCommands commands_;
    unsigned long long lastFrameCounter_ = 0;
    bool fixedSteps_ = false; // a hook's script runs as headless scripts do
    FrameStats frameStats_; // real frame times of the window
    // The first error logged while starting up, and all errors so far; see WatchErrors.
    bool startingUp_ = false;
    bool watchingLog_ = false;
    std::string startupError_;
    int errorsLogged_ = 0;
    eng::Log::Sink previousSink_;
};

} // namespace dk
