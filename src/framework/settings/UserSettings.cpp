#include "framework/settings/UserSettings.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Each reader leaves its field as it was and names the problem when the value is bad,
// so one bad field costs the player that field only.
using Problems = std::vector<std::string>;

void ReadVolume(const nlohmann::json& j, const char* key, float& out, Problems& problems) {
    if (!j.contains(key)) return;
    const auto& v = j.at(key);
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 1)
        problems.push_back(std::string("\"") + key + "\" must be a number from 0 to 1, got " + v.dump());
    else out = v.get<float>();
}

void ReadBool(const nlohmann::json& j, const char* key, bool& out, Problems& problems, const char* in = "") {
    if (!j.contains(key)) return;
    if (!j.at(key).is_boolean())
        problems.push_back(in + std::string("\"") + key + "\" must be true or false, got " + j.at(key).dump());
    else out = j.at(key).get<bool>();
}

void ReadInt(const nlohmann::json& j, const char* key, int lo, int hi, int& out, Problems& problems) {
    if (!j.contains(key)) return;
    const auto& v = j.at(key);
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
        problems.push_back(std::string("\"window\": \"") + key + "\" must be a whole number from " + std::to_string(lo) +
                           " to " + std::to_string(hi) + ", got " + v.dump());
    else out = v.get<int>();
}

// Three decimals: a slider has no finer steps, and 0.8 stays 0.8 in the file.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

} // namespace

nlohmann::json UserSettingsToJson(const UserSettings& s) {
    nlohmann::json j = {{"musicVolume", Rounded(s.MusicVolume)},
                        {"soundVolume", Rounded(s.SoundVolume)},
                        {"muted", s.Muted},
                        {"muteWhenUnfocused", s.MuteWhenUnfocused},
                        {"battleSpeed", s.BattleSpeed}};
    if (s.Window.Known)
        j["window"] = {{"x", s.Window.X},
                       {"y", s.Window.Y},
                       {"width", s.Window.Width},
                       {"height", s.Window.Height},
                       {"fullscreen", s.Window.Fullscreen}};
    return j;
}

UserSettings UserSettingsFromJson(const nlohmann::json& j, std::vector<std::string>& problems) {
    if (!j.is_object()) throw std::runtime_error("expected a JSON object, got " + std::string(j.type_name()));
    UserSettings s;
    ReadVolume(j, "musicVolume", s.MusicVolume, problems);
    ReadVolume(j, "soundVolume", s.SoundVolume, problems);
    ReadBool(j, "muted", s.Muted, problems);
    ReadBool(j, "muteWhenUnfocused", s.MuteWhenUnfocused, problems);
    if (j.contains("battleSpeed")) {
        const auto& v = j.at("battleSpeed");
        if (!v.is_number_integer() || (v != 1 && v != 2 && v != 4))
            problems.push_back("\"battleSpeed\" must be 1, 2 or 4, got " + v.dump());
        else s.BattleSpeed = v.get<int>();
    }
    if (j.contains("window")) {
        const auto& w = j.at("window");
        if (!w.is_object()) {
            problems.push_back("\"window\" must be an object, got " + w.dump());
            return s;
        }
        constexpr int kFar = 1 << 20;
        ReadInt(w, "x", -kFar, kFar, s.Window.X, problems);
        ReadInt(w, "y", -kFar, kFar, s.Window.Y, problems);
        ReadInt(w, "width", kMinWindowWidth, 16384, s.Window.Width, problems);
        ReadInt(w, "height", kMinWindowHeight, 16384, s.Window.Height, problems);
        ReadBool(w, "fullscreen", s.Window.Fullscreen, problems, "\"window\": ");
        s.Window.Known = true;
    }
    return s;
}
