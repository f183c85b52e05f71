/*
 * Watches a run from the outside to record its inputs, play back a recording and check the
 * invariants. BeforeStep must run before each engine step and AfterStep after it: the first notes
 * the frame number and queues the replay's inputs, the second takes state hashes and checks the
 * rules. Inputs arrive in between through the event system's observer, which feeds the recorder,
 * the running tally and the short list quoted in failures. A broken rule or a diverging replay
 * leaves as RunCheckFailed.
 */
#include "app/RunMonitor.h"

#include "app/StateDump.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "framework/settings/SettingsStore.h"

namespace dk {
namespace {

constexpr const char* kKitchenScene = "Cook";

} // namespace

// The engine is kept by reference and used again in the destructor, so it must outlive the
// monitor.
RunMonitor::RunMonitor(eng::Engine& engine, const CommandLine& options, std::optional<Recording> replay)
    : engine_(engine), replay_(std::move(replay)), checkInvariants_(options.checkInvariants) {
    if (options.record) {
        RecordingHeader header;
        header.seed = options.seed.value_or(0);
        header.width = engine.Gfx().Screen().width;
        header.height = engine.Gfx().Screen().height;
        header.scene = options.scene;
        header.headless = options.headless;
        header.battleSpeed = SettingsStore::Instance().Get().BattleSpeed;
        recorder_ = std::make_unique<InputRecorder>(*options.record, header);
    }
    if (replay_ && !replay_->header.headless)
        eng::Log::Warning("--replay: the recording was made in a window, whose frames last as long as they took; "
                          "played back headless it may go another way");
    // The callbacks hold `this`, so the monitor must stay at its address until the destructor
    // takes them out. They stamp each input with frame_, which BeforeStep has set for the running
    // step.
    engine.UiEvents().SetInputObserver({
        [this](const eng::PointerInput& p) { Observe({frame_, RecordedInput::Kind::Pointer, p, {}, {}}); },
        [this](eng::NavigationInput n) { Observe({frame_, RecordedInput::Kind::Navigation, {}, n, {}}); },
        [this](eng::KeyInput k) { Observe({frame_, RecordedInput::Kind::Key, {}, {}, k}); },
    });
}

// The observer goes first, so no input can reach a monitor that is being torn down. Finish may
// throw when the recording cannot be written, and an exception leaving a destructor would end the
// program, so it is logged instead.
RunMonitor::~RunMonitor() {
    engine_.UiEvents().SetInputObserver({});
    try {
        Finish();
    } catch (const std::exception& e) {
        eng::Log::Error(e.what());
    }
}

// Replayed inputs pass through here as well once the event system processes them, which is how the
// replay's tally can be compared with the recorded one.
void RunMonitor::Observe(const RecordedInput& input) {
    if (recorder_) recorder_->Input(input);
    inputs_.Add(input);
    lastInputs_.push_back(input);
    if (lastInputs_.size() > kInputsKept) lastInputs_.pop_front();
}

void RunMonitor::BeforeStep() {
    // Read before the step, so a recorded input carries the same number at which a replay will
    // queue it.
    frame_ = engine_.Clock().FrameCount();
    if (!replay_) return;
    auto& inputs = replay_->inputs;
    // The inputs are in frame order, so one index that only moves forward is enough. With inputs
    // at frames 10, 10 and 12, frame 10 queues two and stops at the third. The `<=` also picks up
    // inputs whose frame has already gone by.
    for (; nextReplayInput_ < inputs.size() && inputs[nextReplayInput_].frame <= frame_; ++nextReplayInput_) {
        const RecordedInput& in = inputs[nextReplayInput_];
        switch (in.kind) {
        case RecordedInput::Kind::Pointer: engine_.UiEvents().QueuePointer(in.pointer); break;
        case RecordedInput::Kind::Navigation: engine_.UiEvents().QueueNavigation(in.navigation); break;
        case RecordedInput::Kind::Key: engine_.UiEvents().QueueKey(in.key); break;
        }
    }
}

void RunMonitor::AfterStep() {
    const std::uint64_t frame = engine_.Clock().FrameCount();
    // Building the dump is left to the frames on the grid, 60, 120 and so on, and to runs that
    // record or replay.
    if ((recorder_ || replay_) && frame % kHashEveryFrames == 0) {
        const std::string hash = StateHash(BuildStateDump(engine_));
        if (recorder_) recorder_->Hash(frame, hash, inputs_);
        if (replay_) {
            // A frame past the recording's last hash has no entry and is not compared.
            if (auto it = replay_->hashes.find(frame); it != replay_->hashes.end()) {
                Compare(frame, it->second, hash);
                ++hashesCompared_;
            }
        }
    }
    if (!checkInvariants_) return;
    TakeSnapshot(engine_, snapshot_, NodeCount::Skip);
    if (std::string broken = invariants_.Check(snapshot_); !broken.empty()) Fail(broken);
    const bool inKitchen = !snapshot_.loading && engine_.Scenes().IsLoaded(kKitchenScene);
    // Acts only on the frame where the kitchen becomes ready, so a long stay counts as one cycle.
    if (inKitchen && !inKitchen_) {
        ++cycles_;
        // The snapshot above skipped the nodes; EndCycle needs them, so it is taken again with the
        // count.
        TakeSnapshot(engine_, snapshot_, NodeCount::Count);
        if (std::string broken = invariants_.EndCycle(snapshot_); !broken.empty()) Fail(broken);
    }
    inKitchen_ = inKitchen;
}

std::string RunMonitor::LastInputs() const {
    if (lastInputs_.empty()) return "none";
    std::string out;
    for (auto& in : lastInputs_) out += (out.empty() ? "" : "; ") + DescribeInput(in);
    return out;
}

void RunMonitor::Fail(const std::string& what) const {
    throw RunCheckFailed("invariant broken at frame " + std::to_string(engine_.Clock().FrameCount()) + ": " + what +
                         "; last inputs: " + LastInputs());
}

// The state is compared first, because a different state is the more telling result. The input
// tally then catches edits that happened to leave the state unchanged.
void RunMonitor::Compare(std::uint64_t frame, const HashLine& recorded, const std::string& hash) const {
    if (recorded.state != hash)
        throw RunCheckFailed("replay: the state differs first at frame " + std::to_string(frame) + " (recorded " +
                             recorded.state + ", replayed " + hash + ")");
    // The same state with other inputs: a line of the recording was doubled, dropped or edited.
    if (recorded.inputs != inputs_.count || recorded.inputDigest != inputs_.Digest())
        throw RunCheckFailed("replay: the inputs differ by frame " + std::to_string(frame) + " (recorded " +
                             std::to_string(recorded.inputs) + " inputs, replayed " + std::to_string(inputs_.count) +
                             (recorded.inputs == inputs_.count ? ", not the same ones" : "") +
                             "): the recording was edited");
}

// The length is checked before the hash, so a run that stopped early or late is reported as such
// and not as a differing state.
void RunMonitor::CompareEnd() {
    const std::uint64_t frame = engine_.Clock().FrameCount();
    const std::string hash = StateHash(BuildStateDump(engine_));
    if (frame != ReplayEnd())
        throw RunCheckFailed("replay: the run ended at frame " + std::to_string(frame) + ", the recording at " +
                             std::to_string(ReplayEnd()));
    Compare(frame, replay_->end, hash);
    eng::Log::Info("replay: identical: " + std::to_string(replay_->inputs.size()) + " inputs, " +
                   std::to_string(hashesCompared_ + 1) + " state hashes, " + std::to_string(frame) + " frames");
}

void RunMonitor::Finish() {
    if (finished_ || !recorder_) return;
    // Set before End is called: if writing throws, the destructor's call to Finish does not try a
    // second time.
    finished_ = true;
    recorder_->End(engine_.Clock().FrameCount(), StateHash(BuildStateDump(engine_)), inputs_);
}

} // namespace dk
