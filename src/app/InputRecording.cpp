#include "app/InputRecording.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "app/Script.h"
#include "engine/Errors.h"

namespace dk {
namespace {

using Type = eng::PointerInput::Type;
using Nav = eng::NavigationInput;

constexpr std::pair<Type, const char*> kPointerKinds[] = {
    {Type::Move, "move"}, {Type::Down, "down"}, {Type::Up, "up"}, {Type::Wheel, "wheel"}, {Type::Leave, "leave"}};
constexpr std::pair<Nav, const char*> kNavigationKinds[] = {{Nav::Up, "nav-up"},         {Nav::Down, "nav-down"},
                                                            {Nav::Left, "nav-left"},     {Nav::Right, "nav-right"},
                                                            {Nav::Submit, "nav-submit"}, {Nav::Cancel, "cancel"}};
using Key = eng::KeyInput;
constexpr std::pair<Key, const char*> kKeyKinds[] = {
    {Key::Enter, "key-enter"}, {Key::Space, "key-space"}, {Key::Escape, "key-escape"}, {Key::Digit1, "key-1"},
    {Key::Digit2, "key-2"},    {Key::Digit3, "key-3"},    {Key::Digit4, "key-4"},      {Key::Digit5, "key-5"},
    {Key::Digit6, "key-6"},    {Key::Digit7, "key-7"},    {Key::Digit8, "key-8"},      {Key::Digit9, "key-9"}};
using Kind = RecordedInput::Kind;

std::string KindName(const RecordedInput& in) {
    if (in.kind == Kind::Navigation) {
        for (auto& [nav, name] : kNavigationKinds)
            if (nav == in.navigation) return name;
    }
    if (in.kind == Kind::Key) {
        for (auto& [key, name] : kKeyKinds)
            if (key == in.key) return name;
    }
    for (auto& [type, name] : kPointerKinds)
        if (type == in.pointer.type) return name;
    return "?";
}

} // namespace

std::string DescribeInput(const RecordedInput& in) {
    std::string s = "frame " + std::to_string(in.frame) + ": " + KindName(in);
    if (in.kind == Kind::Pointer)
        s += " (" + std::to_string(std::lround(in.pointer.position.x)) + ", " + std::to_string(std::lround(in.pointer.position.y)) + ")";
    return s;
}

std::string StateHash(const nlohmann::json& dump) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : dump.dump()) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

InputRecorder::InputRecorder(std::string file, const RecordingHeader& header) : file_(std::move(file)), out_(file_) {
    if (!out_) throw eng::EngineError("--record: cannot write \"" + file_ + "\"");
    Line({{"recording", 1}, {"seed", header.seed}, {"width", header.width}, {"height", header.height},
          {"scene", header.scene}, {"headless", header.headless}, {"battleSpeed", header.battleSpeed}});
}

void InputRecorder::Line(const nlohmann::json& line) {
    out_ << line.dump() << '\n';
    out_.flush(); // a run that stops on a broken invariant still leaves its inputs
    if (!out_) throw eng::EngineError("--record: cannot write \"" + file_ + "\"");
}

void InputRecorder::Input(const RecordedInput& in) {
    nlohmann::json line = {{"frame", in.frame}, {"kind", KindName(in)}};
    if (in.kind == Kind::Pointer) {
        line["x"] = in.pointer.position.x;
        line["y"] = in.pointer.position.y;
        line["pointer"] = in.pointer.pointerId;
        line["touch"] = in.pointer.touch;
        if (in.pointer.type == Type::Wheel) line["wheel"] = {in.pointer.wheel.x, in.pointer.wheel.y};
    }
    Line(line);
}

void InputRecorder::Hash(std::uint64_t frame, const std::string& hash) { Line({{"frame", frame}, {"hash", hash}}); }
void InputRecorder::End(std::uint64_t frame, const std::string& hash) { Line({{"end", frame}, {"hash", hash}}); }

Recording ReadRecording(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError(file + ": cannot be opened");
    Recording r;
    std::string text;
    int number = 0;
    bool header = false;
    while (std::getline(in, text)) {
        ++number;
        const std::string where = file + ":" + std::to_string(number) + ": ";
        if (text.empty()) continue;
        try {
            const nlohmann::json line = nlohmann::json::parse(text);
            if (!line.is_object()) throw ScriptError(where + "expected a JSON object");
            if (!header) {
                if (!line.contains("recording")) throw ScriptError(where + "the first line is not a recording header");
                r.header.seed = line.at("seed").get<std::uint64_t>();
                r.header.width = line.at("width").get<int>();
                r.header.height = line.at("height").get<int>();
                r.header.scene = line.at("scene").get<std::string>();
                r.header.headless = line.value("headless", true);
                r.header.battleSpeed = line.value("battleSpeed", 1);
                if (r.header.battleSpeed != 1 && r.header.battleSpeed != 2 && r.header.battleSpeed != 4)
                    throw ScriptError(where + "\"battleSpeed\" must be 1, 2 or 4");
                header = true;
                continue;
            }
            if (line.contains("end")) {
                r.endFrame = line.at("end").get<std::uint64_t>();
                r.endHash = line.at("hash").get<std::string>();
                continue;
            }
            const auto frame = line.at("frame").get<std::uint64_t>();
            if (line.contains("hash")) {
                r.hashes[frame] = line.at("hash").get<std::string>();
                continue;
            }
            if (!r.inputs.empty() && frame < r.inputs.back().frame) throw ScriptError(where + "frames go backwards");
            RecordedInput input;
            input.frame = frame;
            const std::string kind = line.at("kind").get<std::string>();
            bool known = false;
            for (auto& [nav, name] : kNavigationKinds)
                if (kind == name) known = true, input.kind = Kind::Navigation, input.navigation = nav;
            for (auto& [key, name] : kKeyKinds)
                if (kind == name) known = true, input.kind = Kind::Key, input.key = key;
            for (auto& [type, name] : kPointerKinds)
                if (kind == name) known = true, input.pointer.type = type;
            if (!known) throw ScriptError(where + "unknown kind \"" + kind + "\"");
            if (input.kind == Kind::Pointer) {
                input.pointer.position = {line.at("x").get<float>(), line.at("y").get<float>()};
                input.pointer.pointerId = line.value("pointer", eng::kScriptPointerId);
                input.pointer.touch = line.value("touch", true);
                if (line.contains("wheel")) input.pointer.wheel = {line["wheel"].at(0).get<float>(), line["wheel"].at(1).get<float>()};
            }
            r.inputs.push_back(input);
        } catch (const nlohmann::json::exception& e) {
            throw ScriptError(where + e.what());
        }
    }
    if (!header) throw ScriptError(file + ": empty; a recording starts with its header line");
    if (!r.endFrame) throw ScriptError(file + ": no end line; was the recording cut short?");
    return r;
}

} // namespace dk
