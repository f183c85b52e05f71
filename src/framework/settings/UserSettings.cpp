/*
 * Converts the settings to JSON and back. Reading starts from the defaults and overwrites the
 * fields that are present and valid, so an absent key keeps its default. The first bad value
 * throws with its key and the text found. Unknown keys are ignored.
 */
#include "framework/settings/UserSettings.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

void ReadVolume(const nlohmann::json& j, const char* key, float& out) {
    if (!j.contains(key)) return;
    const auto& v = j.at(key);
    // Both ends are allowed. The checks run before out is assigned, so a refused value leaves it
    // unchanged.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 1)
        throw std::runtime_error(std::string("\"") + key + "\" must be a number from 0 to 1, got " + v.dump());
    out = v.get<float>();
}

void ReadBool(const nlohmann::json& j, const char* key, bool& out) {
    if (!j.contains(key)) return;
    // Strict about type: 1 or "true" in quotes is refused.
    if (!j.at(key).is_boolean())
        throw std::runtime_error(std::string("\"") + key + "\" must be true or false, got " + j.at(key).dump());
    out = j.at(key).get<bool>();
}

void ReadInt(const nlohmann::json& j, const char* key, int lo, int hi, int& out) {
    if (!j.contains(key)) return;
    const auto& v = j.at(key);
    // Compared as long long before narrowing, so 5000000000 is refused instead of wrapping into an
    // int. A number written as 2.0 is not an integer here. The message names "window", so this
    // helper suits that object's fields.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
        throw std::runtime_error(std::string("\"window\": \"") + key + "\" must be a whole number from " +
                                 std::to_string(lo) + " to " + std::to_string(hi) + ", got " + v.dump());
    out = v.get<int>();
}

// Three decimals: a slider has no finer steps, and 0.8 stays 0.8 in the file.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

} // namespace

nlohmann::json UserSettingsToJson(const UserSettings& s) {
    // The float 0.8 widens to about 0.80000001; times 1000 and rounded it is 800, which is written
    // as 0.8.
    nlohmann::json j = {{"musicVolume", Rounded(s.MusicVolume)},
                        {"soundVolume", Rounded(s.SoundVolume)},
                        {"muted", s.Muted},
                        {"muteWhenUnfocused", s.MuteWhenUnfocused},
                        {"battleSpeed", s.BattleSpeed}};
    // A placement that was never known is left out, so the next read also reports it as not known.
    if (s.Window.Known)
        j["window"] = {{"x", s.Window.X},
                       {"y", s.Window.Y},
                       {"width", s.Window.Width},
                       {"height", s.Window.Height},
                       {"fullscreen", s.Window.Fullscreen}};
    return j;
}

UserSettings UserSettingsFromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("expected a JSON object, got " + std::string(j.type_name()));
    // Filled locally and returned at the end, so a throw hands the caller no half-read settings.
    UserSettings s;
    ReadVolume(j, "musicVolume", s.MusicVolume);
    ReadVolume(j, "soundVolume", s.SoundVolume);
    ReadBool(j, "muted", s.Muted);
    ReadBool(j, "muteWhenUnfocused", s.MuteWhenUnfocused);
    if (j.contains("battleSpeed")) {
        const auto& v = j.at("battleSpeed");
        // A range check would let 3 through, so the three speeds are compared one by one.
        if (!v.is_number_integer() || (v != 1 && v != 2 && v != 4))
            throw std::runtime_error("\"battleSpeed\" must be 1, 2 or 4, got " + v.dump());
        s.BattleSpeed = v.get<int>();
    }
    if (j.contains("window")) {
        const auto& w = j.at("window");
        if (!w.is_object()) throw std::runtime_error("\"window\" must be an object, got " + w.dump());
        constexpr int kFar = 1 << 20;
        // Negative positions are valid: -1920 passes, as for a monitor to the left of the main
        // one. The bound is 1048576 either way.
        ReadInt(w, "x", -kFar, kFar, s.Window.X);
        ReadInt(w, "y", -kFar, kFar, s.Window.Y);
        ReadInt(w, "width", 64, 16384, s.Window.Width);
        ReadInt(w, "height", 36, 16384, s.Window.Height);
        ReadBool(w, "fullscreen", s.Window.Fullscreen);
        // Set once all the fields have passed. A "window" object with some keys missing still
        // counts as known and keeps the defaults for those.
        s.Window.Known = true;
    }
    return s;
}
