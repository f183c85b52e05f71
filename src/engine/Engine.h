#pragma once
// The engine instance: owns the clock, the scenes, the life cycle, tasks,
// tweens and asset lookup, and runs the frame loop. One exists at a time;
// the free accessors of the same names (Clock(), Scheduler(), Life(),
// Assets(), Tweens(), …) reach the current one.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/TextLanguage.h"

namespace eng {

class AssetLocator;
class AudioSystem;
class StateBehaviour;
template <class Base>
class TypeRegistry;
class ComponentRegistry;
class EventSystem;
class FontLibrary;
class Graphics;
class Lifecycle;
class SceneLoader;
class SceneManager;
class TaskScheduler;
class Time;
class TweenManager;

struct EngineOptions {
    bool headless = true;
    bool audio = false; // try the sound card (the game sets it unless headless or muted)
    std::vector<std::filesystem::path> assetOverlays; // tried before the game's own assets
    std::optional<std::uint64_t> seed;
    // The game's choices: the language its texts are in, and the canvas size
    // a canvas without its own ReferenceResolution is laid out for.
    TextLanguage textLanguage;
    Vec2 canvasReference{1280, 720};
    // Controls (buttons, sliders, pointer bindings) take the pointer over at least
    // this many canvas units each way around their centre, however small the art.
    float minTouchTarget = 0;
};

// The engine's own hooks into the frame; the order is fixed (docs/lifecycle.md).
enum class FramePhase { Input, Render, Count };

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() noexcept;

    const EngineOptions& Options() const noexcept { return options_; }
    Time& Clock() noexcept { return *time_; }
    TaskScheduler& Scheduler() noexcept { return *tasks_; }
    Lifecycle& Life() noexcept { return *life_; }
    SceneManager& Scenes() noexcept { return *scenes_; }
    AssetLocator& Assets() noexcept { return *assets_; }
    TweenManager& Tweens() noexcept { return *tweens_; }
    AudioSystem& Audio() noexcept { return *audio_; }
    ComponentRegistry& Components() noexcept { return *components_; }
    SceneLoader& Loader() noexcept { return *loader_; }
    TypeRegistry<StateBehaviour>& Behaviours() noexcept { return *behaviours_; }
    Graphics& Gfx() noexcept { return *graphics_; }
    EventSystem& UiEvents() noexcept { return *events_; }
    FontLibrary& Fonts() noexcept { return *fonts_; }

    // One frame: input -> finished scene loads -> starts -> updates -> task
    // resumes -> tweens -> late updates -> render -> end of frame (end-of-frame
    // waits, deferred destruction). Headless frames last exactly 1/60 s.
    void Step();
    void Step(double realSeconds);
    void RunFrames(int frames);
    // Frames of 1/60 s until `seconds` of game time (at the current time scale) passed.
    void RunSeconds(double seconds);

    void SetPhaseHandler(FramePhase phase, std::function<void()> handler);

    // Application: a quit request ends the main loop after the current frame.
    void Quit(int exitCode = 0) noexcept { quitRequested_ = true; exitCode_ = exitCode; }
    bool QuitRequested() const noexcept { return quitRequested_; }
    int ExitCode() const noexcept { return exitCode_; }

private:
    EngineOptions options_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<AssetLocator> assets_;
    std::unique_ptr<ComponentRegistry> components_;
    std::unique_ptr<SceneLoader> loader_;
    std::unique_ptr<TypeRegistry<StateBehaviour>> behaviours_;
    std::unique_ptr<Lifecycle> life_;
    std::unique_ptr<TaskScheduler> tasks_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<EventSystem> events_;
    std::array<std::function<void()>, static_cast<std::size_t>(FramePhase::Count)> phaseHandlers_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    Engine* previous_ = nullptr;
};

} // namespace eng
