#pragma once
// Watches one run frame by frame for --record, --replay and --check-invariants:
// sees every processed input, feeds a replay's inputs in on their frames,
// writes or compares the state hashes and checks the invariants.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/InputRecording.h"
#include "app/Invariants.h"
#include "app/Script.h"

namespace eng {
class Engine;
}

namespace dk {

// Stops the run with exit code 1: a broken invariant or a replay that went another way.
struct RunCheckFailed : RunAbort {
    using RunAbort::RunAbort;
};

class RunMonitor {
public:
    static constexpr std::size_t kInputsKept = 8; // named when an invariant breaks

    // `replay` is the recording being played back, if any.
    RunMonitor(eng::Engine& engine, const CommandLine& options, std::optional<Recording> replay);
    ~RunMonitor();

    void BeforeStep();
    void AfterStep(); // throws RunCheckFailed

    // Days started (the kitchen entered) so far.
    int Cycles() const noexcept { return cycles_; }

    // The last frame of the replay; after it, CompareEnd says whether the run matched.
    std::uint64_t ReplayEnd() const { return replay_->endFrame.value_or(0); }
    void CompareEnd(); // throws RunCheckFailed
    // Writes the recording's end line (once; also called by the destructor).
    void Finish();

private:
    void Observe(const RecordedInput& input);
    std::string LastInputs() const;
    void Compare(std::uint64_t frame, const HashLine& recorded, const std::string& hash) const; // throws RunCheckFailed
    [[noreturn]] void Fail(const std::string& what) const;

    eng::Engine& engine_;
    std::unique_ptr<InputRecorder> recorder_;
    std::optional<Recording> replay_;
    std::size_t nextReplayInput_ = 0;
    std::size_t hashesCompared_ = 0;
    bool checkInvariants_ = false;
    InvariantChecker invariants_;
    GameSnapshot snapshot_; // taken every frame, into the same lists
    bool inKitchen_ = false;
    int cycles_ = 0;
    std::uint64_t frame_ = 0; // the frame being stepped
    std::deque<RecordedInput> lastInputs_;
    InputTally inputs_; // every input processed so far
    bool finished_ = false;
};

} // namespace dk
