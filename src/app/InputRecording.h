#pragma once
// `--record FILE` / `--replay FILE`: every input the event system processes,
// with the frame it was processed in, as JSON lines (docs/scripting.md). A
// header line comes first; a state hash every 60 frames and at the end let a
// replay name the first frame at which it went another way.
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "engine/ui/EventSystem.h"

namespace dk {

inline constexpr std::uint64_t kHashEveryFrames = 60;
// Version 2 added the input tally to the hash lines.
inline constexpr int kRecordingVersion = 2;

struct RecordingHeader {
    std::uint64_t seed = 0;
    int width = 0, height = 0;
    std::string scene;
    bool headless = true; // a windowed run's frames last as long as they took: its replay only approximates it
    int battleSpeed = 1;  // the battle speed setting the run started with
};

struct RecordedInput {
    enum class Kind { Pointer, Navigation, Key };
    std::uint64_t frame = 0;
    Kind kind = Kind::Pointer;
    eng::PointerInput pointer;
    eng::NavigationInput navigation = eng::NavigationInput::Submit;
    eng::KeyInput key = eng::KeyInput::Enter;
};

// "frame 120: down (640, 360)"
std::string DescribeInput(const RecordedInput& input);

// A short, stable digest of the game state (the `dump` object).
std::string StateHash(const nlohmann::json& dump);

// How many inputs were processed so far and a running digest of them: a
// duplicated, dropped or edited input line no longer matches it.
struct InputTally {
    std::uint64_t count = 0;
    std::uint64_t digest = 1469598103934665603ull;
    void Add(const RecordedInput& input);
    std::string Digest() const;
    bool operator==(const InputTally&) const = default;
};

// The state hash line of a frame, with the inputs processed before it.
struct HashLine {
    std::string state;
    std::uint64_t inputs = 0;
    std::string inputDigest;
};

// A recording that cannot be written (a full disk) ends the run at once, exit 1:
// neither a script step nor autoplay may take it for a missed tap.
struct RecordingFailed : RunAbort {
    using RunAbort::RunAbort;
};

class InputRecorder {
public:
    // Throw RecordingFailed naming the file when it cannot be written; after
    // that the recorder writes nothing more, so the failure is told once.
    InputRecorder(std::string file, const RecordingHeader& header);
    void Input(const RecordedInput& input);
    void Hash(std::uint64_t frame, const std::string& hash, const InputTally& inputs);
    void End(std::uint64_t frame, const std::string& hash, const InputTally& inputs);

private:
    void Line(const nlohmann::json& line);
    std::string file_;
    std::ofstream out_;
    bool failed_ = false;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedInput> inputs; // in frame order
    std::map<std::uint64_t, HashLine> hashes; // one every kHashEveryFrames frames, none missing
    std::optional<std::uint64_t> endFrame;
    HashLine end;
};

// Throws ScriptError "FILE:LINE: what is wrong". Refuses what a recorder never
// writes: an unknown version, a hash off the grid, missing or after the end,
// inputs out of order or after the end, lines after the end line.
Recording ReadRecording(const std::string& file);

} // namespace dk
