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

#include "engine/ui/EventSystem.h"

namespace dk {

inline constexpr std::uint64_t kHashEveryFrames = 60;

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

class InputRecorder {
public:
    // Throws EngineError naming the file when it cannot be written.
    InputRecorder(std::string file, const RecordingHeader& header);
    void Input(const RecordedInput& input);
    void Hash(std::uint64_t frame, const std::string& hash);
    void End(std::uint64_t frame, const std::string& hash);

private:
    void Line(const nlohmann::json& line);
    std::string file_;
    std::ofstream out_;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedInput> inputs; // in frame order
    std::map<std::uint64_t, std::string> hashes;
    std::optional<std::uint64_t> endFrame;
    std::string endHash;
};

// Throws ScriptError "FILE:LINE: what is wrong".
Recording ReadRecording(const std::string& file);

} // namespace dk
