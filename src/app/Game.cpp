#include "app/Game.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/AssetCheck.h"
#include "app/GamePolicy.h"
#include "engine/io/Assets.h"
#include "app/StateDump.h"
#include "app/ToolComponents.h"
#include "app/WindowSettings.h"
#include "battle/ZMgrBattle.h"
#include "gamecore/ZMgrData.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/settings/SettingsFile.h"
#include "framework/settings/SettingsStore.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/common/CancelKey.h"
#include "gameui/common/LeaveRun.h"
#include "gamecore/GameFolder.h"
#include "gamecore/SaveStore.h"
#include "engine/Engine.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/EventSystem.h"
#include "engine/text/FontLibrary.h"
#include "app/NodePath.h"
#include "app/RunMonitor.h"
#include "app/Autoplay.h"
#include "app/Invariants.h"
#include "engine/platform/SdlInput.h"
#include "engine/world/TileMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace dk {
namespace {

// What BusyReason follows with the block's depth.
constexpr const char* kBlockHeld = "an input block is held";

// Ends the run with exit code 3 wherever it is raised (the tables failed to load).
struct StartupError : RunAbort {
    using RunAbort::RunAbort;
};

// Ends the run with exit code 3 as well: an asset met during play is broken.
struct BrokenAsset : RunAbort {
    using RunAbort::RunAbort;
};

constexpr double kDefaultIdleTimeout = 30.0;

// A closed terminal (SIGHUP) ends the game like a window close; SDL turns SIGTERM and
// SIGINT into a quit itself. The frame loop sees the flag and quits the normal way,
// so the settings are saved.
volatile std::sig_atomic_t hangUp = 0;
extern "C" void OnHangUp(int) { hangUp = 1; }

// A scripted key is the SDL key a player would press, so it takes the same path.
SDL_Keysym ScriptKey(const ScriptLine& l) {
    static constexpr std::pair<std::string_view, SDL_Keycode> kKeys[] = {
        {"enter", SDLK_RETURN}, {"space", SDLK_SPACE}, {"escape", SDLK_ESCAPE}, {"tab", SDLK_TAB},
        {"up", SDLK_UP},        {"down", SDLK_DOWN},   {"left", SDLK_LEFT},     {"right", SDLK_RIGHT},
        {"n", SDLK_n}};
    const std::string& name = l.args[0];
    SDL_Keysym key{};
    if (name == "shift+tab" || name == "backtab") {
        key.sym = SDLK_TAB;
        key.mod = KMOD_LSHIFT;
        return key;
    }
    for (const auto& [text, code] : kKeys)
        if (name == text) key.sym = code;
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') key.sym = SDLK_1 + (name[0] - '1');
    if (key.sym == 0)
        throw ScriptError(l.Where() + ": key: \"" + name +
                          "\" is not a key (enter, space, escape, tab, shift+tab, up, down, left, right, n, 1 .. 9)");
    return key;
}

// The screen point at the centre of a cell of the live battle map, seen by the main camera.
eng::Vec2 BattleCellScreenPoint(const ScriptLine& l, Int3 cell) {
    const std::string at = "(" + l.args[0] + ", " + l.args[1] + ")";
    ZMgrBattle* battle = ZMgrBattle::Ins;
    const eng::TileMap* map = battle ? battle->MapWalkable.TryGet() : nullptr;
    if (!map) throw ScriptError(l.Where() + ": cell: no battle map is loaded");
    // A tap beside the map may still be on the screen, but no script means it.
    if (!map->Grid().Contains({cell.x, cell.y}))
        throw ScriptError(l.Where() + ": cell: " + at + " lies outside the battle map (" + std::to_string(map->Width()) +
                          " x " + std::to_string(map->Height()) + " cells)");
    const eng::Camera* cam = eng::Camera::Main();
    if (!cam) throw ScriptError(l.Where() + ": cell: no camera shows the battle map");
    const eng::Vec3 p = cam->WorldToScreenPoint(battle->CellCenter(cell, false));
    const eng::ScreenSize screen = eng::Engine::Current().Gfx().Screen();
    if (!(p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(screen.width) && p.y < static_cast<float>(screen.height)))
        throw ScriptError(l.Where() + ": cell: " + at + " lies off the screen");
    return {p.x, p.y};
}

// A node of the interface canvas or a component on one: what its transitions move.
// A group that takes no taps (a toast fading out) holds no script back.
bool IsInterfaceObject(const eng::Object& object) {
    const eng::Node* node = nullptr;
    if (const auto* component = dynamic_cast<const eng::Component*>(&object)) node = &component->GetNode();
    else node = dynamic_cast<const eng::Node*>(&object);
    if (!node || !node->GetComponent<eng::RectTransform>()) return false;
    const auto* group = node->GetComponent<eng::CanvasGroup>();
    return !group || group->BlocksPointer() || group->Interactable();
}

} // namespace

Game::Game(CommandLine options) : options_(std::move(options)) {}
Game::~Game() {
    monitor_.reset(); // ends the recording while the engine still runs
    if (watchingLog_) eng::Log::SetSink(std::move(previousSink_));
}

void Game::WatchErrors() {
    watchingLog_ = true;
    previousSink_ = eng::Log::SetSink([this](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::Error) {
            ++errorsLogged_;
            if (startingUp_ && startupError_.empty()) startupError_ = line;
        }
        previousSink_(level, line);
    });
}

int Game::Unattended(int code) const {
    // Nobody watches a headless, scripted or autoplayed run: an error it only logged
    // is still a failed run. The windowed game plays on where it safely can.
    const bool unattended = options_.headless || options_.script || options_.autoplay;
    if (code != kExitOk || !unattended || errorsLogged_ == 0) return code;
    eng::Log::Warning("the run logged " + std::to_string(errorsLogged_) + " error(s): exit 1");
    return kExitScriptFailed;
}

int Game::Run() {
    if (options_.checkAssets) {
        eng::EngineOptions engineOptions;
        for (auto& dir : options_.assetDirs) engineOptions.assetOverlays.emplace_back(dir);
        ApplyGamePolicy(engineOptions);
        eng::Engine engine(engineOptions);
        RegisterProgramComponents(engine);
        return CheckAssets();
    }
    std::optional<Recording> replay;
    try {
        if (options_.replay) {
            // A replay runs as its recording did: headless, same seed, size and first scene.
            replay = ReadRecording(*options_.replay);
            options_.headless = true;
            options_.seed = replay->header.seed;
            options_.width = replay->header.width;
            options_.height = replay->header.height;
            options_.scene = replay->header.scene;
        }
    } catch (const ScriptError& e) {
        eng::Log::Error(std::string("--replay: ") + e.what());
        return kExitScriptFailed;
    }
    // A recording needs the seed it ran with.
    if ((options_.record || options_.autoplay) && !options_.seed) options_.seed = std::random_device{}();
    try {
        Start(std::move(replay));
    } catch (const ScriptError& e) {
        eng::Log::Error(e.what());
        return kExitScriptFailed;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("start-up failed: ") + e.what());
        return kExitStartupFailed;
    }
    try {
        if (options_.screenshot) {
            if (!WaitIdle(kDefaultIdleTimeout))
                throw StartupError("the start-up did not settle within 30 s: " + BusyReason());
            try {
                SaveScreenshot(*options_.screenshot);
            } catch (const eng::EngineError& e) {
                throw ScriptError(std::string("--screenshot: ") + e.what()); // a failed step, not a failed start
            }
        }
        const int code = options_.replay     ? RunReplay()
                         : options_.autoplay ? RunAutoplay()
                         : options_.script   ? RunScriptFile()
                         : options_.headless ? RunHeadless()
                                             : RunWindowed();
        SaveOnQuit();
        // The window comes back where the player left it.
        if (window_) SettingsStore::Instance().SetWindow(windowTracker_->Current(window_->Handle()));
        SettingsStore::Instance().Save();
        monitor_.reset(); // ends the recording, whose failure counts as well
        return Unattended(code);
    } catch (const StartupError& e) {
        eng::Log::Error(std::string("start-up failed: ") + e.what());
        return kExitStartupFailed;
    } catch (const BrokenAsset& e) {
        eng::Log::Error(std::string("the game stopped: ") + e.what());
        return kExitStartupFailed;
    } catch (const RunCheckFailed& e) {
        eng::Log::Error(e.what());
        return kExitScriptFailed;
    } catch (const RecordingFailed& e) {
        eng::Log::Error(e.what());
        return kExitScriptFailed;
    } catch (const ScriptError& e) {
        eng::Log::Error(e.what());
        return kExitScriptFailed;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("the game stopped: ") + e.what());
        return kExitStartupFailed;
    }
}

void Game::Start(std::optional<Recording> replay) {
    eng::EngineOptions engineOptions;
    engineOptions.headless = options_.headless;
    engineOptions.audio = !options_.headless && !options_.mute;
    for (auto& dir : options_.assetDirs) engineOptions.assetOverlays.emplace_back(dir);
    engineOptions.seed = options_.seed;
    ApplyGamePolicy(engineOptions);
    engine_ = std::make_unique<eng::Engine>(engineOptions);
    WatchErrors();
    RegisterProgramComponents(*engine_);
    // A recording that names a scene the game lacks is a broken recording, not a broken game.
    if (replay && !engine_->Assets().Exists("Scenes/" + options_.scene + ".json") &&
        !engine_->Assets().Exists("Levels/" + options_.scene + ".tmj"))
        throw ScriptError("--replay: " + *options_.replay + ":1: the scene \"" + options_.scene + "\" does not exist");
    // All text is Chinese: without a font that draws it there is no game.
    engine_->Fonts().Load(options_.font);
    engine_->Gfx().SetScreen({options_.width, options_.height});
    // Headless runs (scripts, tests) neither read nor write the player's settings: the same
    // script gives the same result on every machine.
    SettingsStore& settings = SettingsStore::Instance();
    settings.Open(options_.headless ? std::nullopt : DefaultSettingsPath());
    if (replay) settings.SetBattleSpeed(replay->header.battleSpeed); // as the recorded run started
    // The same for the run's save, unless a folder is given (tests give a temporary one).
    if (options_.saveDir) SaveStore::Instance().Open(std::filesystem::path(*options_.saveDir));
    else if (options_.headless) SaveStore::Instance().Open(std::nullopt);
    else SaveStore::Instance().Open(eng::AssetLocator::PersistentDataPath(kGameFolder));
    // Pictures rasterised in an earlier run are read back, not rasterised again
    // (not in the browser, whose home folder lives in memory).
    std::filesystem::path pictures;
    if (options_.pictureCache) pictures = *options_.pictureCache;
#ifndef __EMSCRIPTEN__
    else if (!options_.headless && !eng::AssetLocator::CachePath(kGameFolder).empty())
        pictures = eng::AssetLocator::CachePath(kGameFolder) / "pictures";
#endif
    eng::PictureCache::Open(pictures);
    if (!options_.headless) {
        if (!DefaultSettingsPath()) eng::Log::Warning("settings: no HOME folder; settings will not be kept after this run");
        const WindowPlacement placement = settings.Get().Window;
        window_ = eng::Window::Open("Dusk Kitchen", options_.width, options_.height,
                                    options_.fullscreen || (placement.Known && placement.Fullscreen && !options_.sizeGiven));
        window_->SetMinimumSize(kMinWindowWidth, kMinWindowHeight);
        SetWindowIcon(*window_);
        if (!options_.sizeGiven) PlaceWindow(window_->Handle(), placement);
        windowTracker_ = std::make_unique<WindowTracker>(placement, !options_.sizeGiven);
        settings.SetDisplay({[this] { return window_->IsFullscreen(); }, [this](bool on) { window_->SetFullscreen(on); }});
        std::signal(SIGHUP, OnHangUp);
        renderer_ = std::make_unique<eng::Renderer>(window_->Renderer());
        engine_->Gfx().SetScreen(renderer_->OutputSize());
    }
    // Headless frames are not rasterised: nothing would see them, and a frame
    // costs far more to draw than to play. Screenshots draw on demand.
    engine_->SetPhaseHandler(eng::FramePhase::Render, [this] {
        // A hook's script steps many frames in one go, and only its last state is seen.
        if (window_ && !fixedSteps_) renderer_->DrawFrame(engine_->Gfx());
    });
    RegisterScriptCommands();
    ListenToCancelKey(engine_->UiEvents());
    if (options_.record || replay || options_.checkInvariants)
        monitor_ = std::make_unique<RunMonitor>(*engine_, options_, std::move(replay));

    // Until the first scene has loaded and settled, an error that a hook or a
    // task only logs (a broken sound source, template, animator or level the
    // scene uses) is a failed start-up: a game missing part of its start is broken.
    startingUp_ = true;
    auto load = engine_->Scenes().LoadScene(options_.scene, eng::LoadMode::Single);
    while (!load->done) StepFrame();
    if (!load->error.empty()) throw StartupError(load->error);
    if (!startupError_.empty()) throw StartupError(startupError_);
}

void Game::StepFrame() {
    if (monitor_) monitor_->BeforeStep();
    eng::FrameProfile::BeginFrame();
    StepEngineFrame();
    if (eng::FrameProfile::On()) eng::FrameProfile::EndFrame(static_cast<long long>(engine_->Clock().FrameCount()), SceneNames());
    if (monitor_) monitor_->AfterStep();
    // A game without its tables would wait for ever: stop with the reason.
    if (ZMgrData::Ins && !ZMgrData::Ins->ConfigError.empty()) throw StartupError(ZMgrData::Ins->ConfigError);
    // Unattended, a level that cannot set up its battle ends the run as a broken asset.
    if (ZMgrData::Ins && !ZMgrData::Ins->LevelError.empty() && (options_.headless || options_.script || options_.autoplay))
        throw BrokenAsset(ZMgrData::Ins->LevelError);
    if (!startingUp_) return;
    if (!startupError_.empty()) throw StartupError(startupError_);
    if (engine_->Scenes().HasPending() || BusyWith()) return;
    startingUp_ = false;
}

void Game::StepEngineFrame() {
    if (!window_) {
        engine_->Step();
        return;
    }
    if (hangUp) engine_->Quit();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        windowTracker_->OnEvent(event, window_->Handle());
        if (event.type == SDL_QUIT) CloseWindowRequested([this] { engine_->Quit(); });
        else if (!window_->HandleEvent(event)) eng::FeedSdlEvent(event, engine_->UiEvents());
    }
    const unsigned long long now = SDL_GetPerformanceCounter();
    const double real = fixedSteps_ ? eng::Time::kHeadlessStep
                        : lastFrameCounter_ ? static_cast<double>(now - lastFrameCounter_) /
                                                static_cast<double>(SDL_GetPerformanceFrequency())
                                          : eng::Time::kHeadlessStep;
    if (lastFrameCounter_) frameStats_.Add(real);
    lastFrameCounter_ = now;
    // The game sees the output size in pixels, which a HiDPI window makes larger than its size.
    engine_->Gfx().SetScreen(renderer_->OutputSize());
    engine_->Step(real);
    if (fixedSteps_) return;
    const eng::FrameProfile::Scope present(eng::ProfilePhase::Present);
    window_->Present(engine_->Clock().TargetFrameRate());
}

std::string Game::SceneNames() const {
    std::string names;
    for (const eng::Scene* scene : engine_->Scenes().Loaded()) names += (names.empty() ? "" : ", ") + scene->Name();
    return names;
}

void Game::SaveScreenshot(const std::string& file) {
    if (!renderer_) {
        headless_ = std::make_unique<eng::HeadlessTarget>(engine_->Gfx().Screen());
        renderer_ = std::make_unique<eng::Renderer>(headless_->Renderer());
    }
    renderer_->DrawFrame(engine_->Gfx());
    eng::SaveScreenshot(renderer_->Handle(), file);
}

void Game::AdvanceSeconds(double seconds) {
    const auto& time = engine_->Clock();
    const double startScaled = time.TimeSinceStart(), startUnscaled = time.UnscaledTimeSinceStart();
    auto passed = [&] {
        if (time.TimeSinceStart() - startScaled + eng::kTimeEpsilon >= seconds) return true;
        // A paused game (time scale 0) still lets a script's wait pass on real time.
        return time.TimeScale() <= 0 && time.UnscaledTimeSinceStart() - startUnscaled + eng::kTimeEpsilon >= seconds;
    };
    while (!passed() && !engine_->QuitRequested()) StepFrame();
}

const char* Game::BusyWith() const {
    if (engine_->Scenes().HasPending()) return "a scene load is pending";
    if (ZMgrUI* ui = ZMgrUI::Ins) {
        if (ui->BlockDepth > 0) return kBlockHeld;
        if (eng::CanvasGroup* overlay = ui->CGroupLoading.TryGet(); overlay && overlay->GetNode().ActiveInHierarchy())
            return "the loading overlay is showing";
    }
    if (ZMgrData::Ins && !ZMgrData::Ins->Config) return "the configuration tables are still loading";
    // A panel still fading or sliding in may not take taps yet; endless loops (a pulse) never end.
    if (engine_->Tweens().AnyEndingOn(IsInterfaceObject)) return "an interface transition is running";
    // A level's creatures are placed a few frames after the tables arrive; round 1 means they stand.
    if (ZMgrData::Ins && ZMgrData::Ins->Persist->BattleData && ZMgrData::Ins->Persist->BattleData->Round == 0)
        return "the battle is being set up";
    return nullptr;
}

std::string Game::BusyReason() const {
    const char* what = BusyWith();
    if (!what) return {};
    if (what == kBlockHeld) return std::string(what) + " (depth " + std::to_string(ZMgrUI::Ins->BlockDepth) + ")";
    return what;
}

bool Game::WaitIdle(double timeoutSeconds) {
    const double start = engine_->Clock().UnscaledTimeSinceStart();
    while (BusyWith()) {
        if (engine_->Clock().UnscaledTimeSinceStart() - start >= timeoutSeconds || engine_->QuitRequested())
            return false;
        StepFrame();
    }
    return true;
}

void Game::RegisterScriptCommands() {
    commands_.Add("wait", 1, 1, "wait SECONDS", [this](const ScriptLine& l) { AdvanceSeconds(ArgSeconds(l, 0)); });
    commands_.Add("frames", 1, 1, "frames N", [this](const ScriptLine& l) {
        const int n = ArgFrames(l, 0);
        for (int i = 0; i < n && !engine_->QuitRequested(); ++i) StepFrame();
    });
    commands_.Add("idle", 0, 1, "idle [TIMEOUT_SECONDS]", [this](const ScriptLine& l) {
        const double timeout = l.args.empty() ? kDefaultIdleTimeout : ArgSeconds(l, 0);
        if (!WaitIdle(timeout) && !engine_->QuitRequested())
            throw ScriptError(l.Where() + ": idle: still busy after " + std::to_string(timeout) + " s: " + BusyReason());
    });
    commands_.Add("dump", 0, 1, "dump [FILE]", [this](const ScriptLine& l) {
        const std::string text = BuildStateDump(*engine_).dump(2);
        if (l.args.empty()) {
            std::cout << text << std::endl;
            return;
        }
        eng::WriteWholeFile(l.args[0], text + '\n');
    });
    commands_.Add("click", 1, 1, "click PATH", [this](const ScriptLine& l) {
        eng::Node& node = eng::ResolveNodePath(l.args[0], engine_->Scenes(), engine_->Components());
        engine_->UiEvents().QueueTap(eng::ClickPointOf(node));
        StepFrame();
    });
    commands_.Add("tap", 2, 2, "tap X Y", [this](const ScriptLine& l) {
        // Canvas units of the reference area, x right and y down from its top-left corner.
        const eng::Vec2 at{ArgFloat(l, 0), ArgFloat(l, 1)};
        const eng::ScreenSize screen = engine_->Gfx().Screen();
        const eng::Vec2 reference = engine_->Options().canvasReference;
        eng::Vec2 p = eng::FitCanvas(screen, reference, eng::CanvasFit::Expand).ReferencePointToScreen(at);
        const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        // The whole reference area is always shown, corners included, whatever
        // rounding puts them a hair past the last pixel: those land on the edge.
        const bool inReference = at.x >= 0 && at.y >= 0 && at.x <= reference.x && at.y <= reference.y;
        if (!inReference && !(p.x >= 0 && p.y >= 0 && p.x < w && p.y < h))
            throw ScriptError(l.Where() + ": tap: (" + l.args[0] + ", " + l.args[1] + ") lies off the screen");
        p = {std::clamp(p.x, 0.0f, w - 0.5f), std::clamp(p.y, 0.0f, h - 0.5f)};
        engine_->UiEvents().QueueTap(p);
        StepFrame();
    });
    commands_.Add("cell", 2, 2, "cell X Y", [this](const ScriptLine& l) {
        engine_->UiEvents().QueueTap(BattleCellScreenPoint(l, {ArgInt(l, 0), ArgInt(l, 1), 0}));
        StepFrame();
    });
    commands_.Add("key", 1, 1, "key NAME", [this](const ScriptLine& l) {
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.keysym = ScriptKey(l);
        eng::FeedSdlEvent(press, engine_->UiEvents());
        StepFrame();
    });
    commands_.Add("hover", 0, 1, "hover [PATH]", [this](const ScriptLine& l) {
        // The mouse comes to rest over PATH (what it shows there stays); without PATH it leaves the window.
        using Type = eng::PointerInput::Type;
        if (l.args.empty()) {
            engine_->UiEvents().QueuePointer({Type::Leave, eng::kMousePointerId, false, {}, {}});
        } else {
            eng::Node& node = eng::ResolveNodePath(l.args[0], engine_->Scenes(), engine_->Components());
            engine_->UiEvents().QueuePointer({Type::Move, eng::kMousePointerId, false, eng::ClickPointOf(node), {}});
        }
        StepFrame();
    });
    commands_.Add("rightclick", 0, 0, "rightclick", [this](const ScriptLine&) {
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_RIGHT;
        eng::FeedSdlEvent(press, engine_->UiEvents());
        StepFrame();
    });
    commands_.Add("wheel", 2, 2, "wheel N PATH", [this](const ScriptLine& l) {
        // N notches toward the player (the next page), negative away; over the centre of PATH.
        const int notches = ArgInt(l, 0);
        if (notches == 0 || notches < -20 || notches > 20)
            throw ScriptError(l.Where() + ": wheel: " + l.args[0] + " notches: give -20 .. -1 or 1 .. 20");
        eng::Node& node = eng::ResolveNodePath(l.args[1], engine_->Scenes(), engine_->Components());
        const eng::Vec2 at = eng::ClickPointOf(node);
        using Type = eng::PointerInput::Type;
        engine_->UiEvents().QueuePointer({Type::Wheel, eng::kScriptPointerId, true, at, {0, -static_cast<float>(notches)}});
        // The script pointer does not stay to hover there.
        engine_->UiEvents().QueuePointer({Type::Leave, eng::kScriptPointerId, true, at, {}});
        StepFrame();
    });
    commands_.Add("screenshot", 1, 1, "screenshot FILE", [this](const ScriptLine& l) { SaveScreenshot(l.args[0]); });
}

int Game::RunScriptFile() {
    const auto stopped = [this] { return engine_->QuitRequested(); };
    const std::string& file = *options_.script;
    if (file == "-") {
        RunScriptStream(std::cin, "<stdin>", commands_, stopped);
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw ScriptError(file + ": cannot be opened");
        // A file is checked whole first; a pipe or a FIFO can be read once only.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            CheckScript(in, file, commands_);
            in.clear();
            in.seekg(0);
        }
        RunScriptStream(in, file, commands_, stopped);
    }
    return engine_->QuitRequested() ? engine_->ExitCode() : kExitOk;
}

int Game::RunHeadless() {
    // Nothing to play without a script: settle the start-up and stop.
    if (!WaitIdle(kDefaultIdleTimeout))
        throw StartupError("the start-up did not settle within 30 s: " + BusyReason());
    return kExitOk;
}

int Game::RunReplay() {
    while (engine_->Clock().FrameCount() < monitor_->ReplayEnd() && !engine_->QuitRequested()) StepFrame();
    monitor_->CompareEnd();
    return kExitOk;
}

namespace {

// Resident memory in MiB (Linux; "VmRSS" now, "VmHWM" at its peak), or -1.
long MemoryMiB(const std::string& field = "VmRSS:") {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size())) / 1024;
    return -1;
}

// "in 41.3 s wall time (2510x real time)": how fast the game's time went by.
std::string Pace(double gameSeconds, double wallSeconds) {
    char text[96];
    std::snprintf(text, sizeof text, "in %.1f s wall time (%.0fx real time)", wallSeconds,
                  wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0);
    return text;
}

// Whether the game stood still between two views: nothing but the clock changed.
bool SameBesidesClock(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (it.key() == "Frame" || it.key() == "Time") continue;
        const auto other = b.find(it.key());
        if (other == b.end() || *other != it.value()) return false;
    }
    return true;
}

} // namespace

int Game::RunAutoplay() {
    constexpr int kMaxStillDecisions = 40;
    Autoplayer player(*options_.seed, *options_.autoplay);
    frameStats_ = {}; // the start-up's frames are not the game's pace
    const double cpuAtStart = ProcessCpuSeconds();
    const auto wallAtStart = std::chrono::steady_clock::now();
    const double gameAtStart = engine_->Clock().TimeSinceStart();
    eng::Log::Info("autoplay: " + std::to_string(*options_.autoplay) + " cycles, seed " + std::to_string(*options_.seed));
    nlohmann::json lastView;
    int still = 0, cyclesReported = 0;
    while (!engine_->QuitRequested()) {
        if (!WaitIdle(120)) {
            if (engine_->QuitRequested()) break;
            throw RunCheckFailed("autoplay: still busy after 120 s at frame " + std::to_string(engine_->Clock().FrameCount()) +
                                 ": " + BusyReason());
        }
        nlohmann::json view = BuildStateDump(*engine_);
        const std::vector<std::string> steps = player.Next(view);
        if (player.CyclesDone() > cyclesReported) {
            cyclesReported = player.CyclesDone();
            const GameSnapshot s = TakeSnapshot(*engine_);
            eng::Log::Info("autoplay: cycle " + std::to_string(cyclesReported) + " at " +
                           std::to_string(static_cast<long>(view["Time"].get<double>())) + " s game time: " +
                           std::to_string(s.liveNodes) + " nodes, " + std::to_string(s.activeTweens) + " tweens, " +
                           std::to_string(MemoryMiB()) + " MiB");
        }
        if (steps.empty()) break;
        still = SameBesidesClock(view, lastView) ? still + 1 : 0;
        if (still >= kMaxStillDecisions)
            throw RunCheckFailed("autoplay: the game did not change over " + std::to_string(still) +
                                 " decisions at frame " + std::to_string(engine_->Clock().FrameCount()) +
                                 " (scenes " + view["Scenes"].dump() + "); last steps: " + steps.front());
        lastView = std::move(view);
        std::string text;
        for (auto& s : steps) text += s + '\n';
        std::istringstream in(text);
        for (const ScriptLine& line : ParseScript(in, "autoplay", commands_)) {
            if (engine_->QuitRequested()) break;
            try {
                commands_.Find(line.command)->run(line);
            } catch (const ScriptError&) {
                player.NoteMissed();
            } catch (const eng::EngineError&) {
                player.NoteMissed(); // a button not there or a cell off the screen: the tap missed
            }
        }
    }
    eng::Log::Info("autoplay: done: " + std::to_string(player.CyclesDone()) + " cycles, " + std::to_string(player.Battles()) +
                   " battles (" + std::to_string(player.Won()) + " won), " + std::to_string(player.BagLooks()) + " looks into the bag, " +
                   std::to_string(player.MissedSteps()) + " missed steps, " +
                   std::to_string(engine_->Clock().FrameCount()) + " frames, " +
                   std::to_string(static_cast<long>(engine_->Clock().TimeSinceStart())) + " s game time " +
                   Pace(engine_->Clock().TimeSinceStart() - gameAtStart,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallAtStart).count()) +
                   ", peak " +
                   std::to_string(MemoryMiB("VmHWM:")) + " MiB");
    // A window is paced to its frame rate: say how well it kept it.
    if (window_) eng::Log::Info("autoplay: window: " + frameStats_.Summary(ProcessCpuSeconds() - cpuAtStart));
    return engine_->QuitRequested() ? engine_->ExitCode() : kExitOk;
}

int Game::Begin() {
    try {
        Start(std::nullopt);
        return kExitOk;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("start-up failed: ") + e.what());
        return kExitStartupFailed;
    }
}

int Game::Frame() {
    try {
        StepFrame();
        if (!engine_->QuitRequested()) return kRunning;
        SettingsStore::Instance().Save();
        return engine_->ExitCode();
    } catch (const StartupError& e) {
        eng::Log::Error(std::string("start-up failed: ") + e.what());
        return kExitStartupFailed;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("the game stopped: ") + e.what());
        return kExitStartupFailed;
    }
}

std::string Game::RunScriptText(const std::string& text) {
    fixedSteps_ = true;
    std::string error;
    try {
        std::istringstream in(text);
        RunScript(ParseScript(in, "script", commands_), commands_, [this] { return engine_->QuitRequested(); });
    } catch (const std::exception& e) {
        error = e.what();
    }
    fixedSteps_ = false;
    lastFrameCounter_ = 0; // the real clock starts again from here
    return error;
}

std::string Game::DumpState() { return BuildStateDump(*engine_).dump(); }

std::string Game::ScreenPointOf(const std::string& target) {
    try {
        eng::Vec2 p{};
        if (target.rfind("cell ", 0) == 0) {
            std::istringstream in(target);
            const ScriptLine cell = ParseScript(in, "where", commands_).at(0);
            p = BattleCellScreenPoint(cell, {ArgInt(cell, 0), ArgInt(cell, 1), 0});
        } else {
            p = eng::ClickPointOf(eng::ResolveNodePath(target, engine_->Scenes(), engine_->Components()));
        }
        return nlohmann::json{{"x", p.x}, {"y", p.y}}.dump();
    } catch (const std::exception& e) {
        return nlohmann::json{{"error", e.what()}}.dump();
    }
}

int Game::RunWindowed() {
    while (!engine_->QuitRequested()) StepFrame();
    return engine_->ExitCode();
}

} // namespace dk
