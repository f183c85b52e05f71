/*
 * Creates the engine's subsystems, makes the new instance the current one and runs its frames.
 * Step(double) does the work of a frame; Step(), RunFrames and RunSeconds all end up there with
 * the fixed headless step. The free accessors at the end go through Current, so they throw
 * EngineError when no engine exists.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/EngineComponents.h"
#include "engine/Errors.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/serial/SceneLoader.h"
#include "engine/task/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/text/FontLibrary.h"

namespace eng {
namespace {
// Not owned: the constructor sets it and the destructor puts the earlier value back.
Engine* current = nullptr;
}

// Members are built in the header's declaration order, which must keep time_ before tasks_ and
// tweens_, and assets_ and scenes_ before graphics_.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      time_(std::make_unique<Time>()),
      assets_(std::make_unique<AssetLocator>()),
      components_(std::make_unique<ComponentRegistry>()),
      behaviours_(std::make_unique<BehaviourRegistry>()),
      life_(std::make_unique<Lifecycle>()),
      tasks_(std::make_unique<TaskScheduler>(*time_)),
      tweens_(std::make_unique<TweenManager>(*time_)),
      audio_(std::make_unique<AudioSystem>(options_.audio)),
      scenes_(std::make_unique<SceneManager>()),
      graphics_(std::make_unique<Graphics>(*assets_, *scenes_)),
      fonts_(std::make_unique<FontLibrary>(options_.textLanguage)),
      events_(std::make_unique<EventSystem>()),
      previous_(current) {
    // While the subsystems above are being built, Current() does not yet give this engine.
    current = this;
    for (auto& dir : options_.assetOverlays) assets_->AddOverlay(dir);
    if (options_.seed) Random::Seed(*options_.seed);
    RegisterAnimationComponents(*components_);
    RegisterAudioComponents(*components_);
    // Has to exist before RegisterEngineSceneFormats dereferences it below.
    loader_ = std::make_unique<SceneLoader>(*assets_, *components_);
    RegisterEngineComponents(*components_);
    RegisterEngineSceneFormats(*loader_);
    scenes_->SetBuilder([this](const std::string& name) { return loader_->BuildScene(name); });
}

Engine::~Engine() {
    // Scenes go first: their destroy hooks may still use tasks, tweens and assets.
    scenes_->UnloadAll();
    // Carries out the destructions still queued while this engine is current and its subsystems
    // are alive.
    life_->FlushDestroys();
    detail::CancelAllTasks();
    current = previous_;
}

Engine& Engine::Current() {
    if (!current) throw EngineError("no engine is running");
    return *current;
}

bool Engine::HasCurrent() noexcept { return current != nullptr; }

// Holds one handler per phase: a new one replaces the old, and an empty function switches the
// phase off. Count is not a valid phase here, as the array ends before it.
void Engine::SetPhaseHandler(FramePhase phase, std::function<void()> handler) {
    phaseHandlers_[static_cast<std::size_t>(phase)] = std::move(handler);
}

void Engine::Step() { Step(Time::kHeadlessStep); }

void Engine::Step(double realSeconds) {
    // The clock moves first, so the whole frame works with the same time.
    time_->BeginFrame(realSeconds);
    audio_->Backend().Update(time_->UnscaledTimeSinceStart());
    auto run = [this](FramePhase p) {
        if (auto& h = phaseHandlers_[static_cast<std::size_t>(p)]) h();
    };
    {
        const FrameProfile::Scope input(ProfilePhase::Input);
        run(FramePhase::Input);
        events_->Process(); // pointer and key input queued since the last frame
    }
    // Runs before RunStarts so that objects of a scene finished here can start in this same frame.
    scenes_->ProcessPending();
    {
        const FrameProfile::Scope starts(ProfilePhase::Starts);
        life_->RunStarts();
    }
    {
        const FrameProfile::Scope updates(ProfilePhase::Updates);
        life_->RunUpdates();
        // Tasks waiting for a frame resume after the updates and before the tweens, so they see
        // what the updates changed.
        tasks_->ResumeFrameWaits();
        tweens_->Advance(time_->DeltaTime(), time_->UnscaledDeltaTime());
    }
    {
        const FrameProfile::Scope late(ProfilePhase::Late);
        life_->RunLateUpdates();
    }
    run(FramePhase::Render);
    tasks_->ResumeEndOfFrame();
    life_->FlushDestroys();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::RunSeconds(double seconds) {
    // The small allowance keeps rounding in the summed frame times from costing an extra frame.
    const double end = time_->TimeSinceStart() + seconds - kTimeEpsilon;
    // Time scale 0 would never get there: count the frames instead.
    if (time_->TimeScale() <= 0) {
        // Adding 0.5 rounds to the nearest frame: 0.5 s is 30 frames, and 30.5 is cut to 30. The
        // cap comes before the cast because converting a double too large for int is undefined.
        RunFrames(static_cast<int>(std::min(seconds / Time::kHeadlessStep + 0.5, 1e9)));
        return;
    }
    while (time_->TimeSinceStart() < end) Step();
}

const Time& Clock() { return Engine::Current().Clock(); }
TaskScheduler& Scheduler() { return Engine::Current().Scheduler(); }
Lifecycle& Life() { return Engine::Current().Life(); }
AssetLocator& Assets() { return Engine::Current().Assets(); }
TweenManager& Tweens() { return Engine::Current().Tweens(); }
ComponentRegistry& Components() { return Engine::Current().Components(); }
AudioSystem& Audio() { return Engine::Current().Audio(); }
BehaviourRegistry& Behaviours() { return Engine::Current().Behaviours(); }

} // namespace eng
