#pragma once
// The player's own preferences: volumes, mute, battle speed, and where the
// window was.
// They belong to the player, not to a game: the game itself keeps nothing
// between runs, but these come back every time.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The smallest window: the interface's reference canvas.
inline constexpr int kMinWindowWidth = 640, kMinWindowHeight = 360;

struct WindowPlacement {
    bool Known = false; // no size or place remembered yet
    int X = 0, Y = 0;
    int Width = 1280, Height = 720;
    bool Fullscreen = false;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

struct UserSettings {
    float MusicVolume = 0.8f;
    float SoundVolume = 0.8f;
    bool Muted = false;
    bool MuteWhenUnfocused = true;
    int BattleSpeed = 1; // 1, 2 or 4
    WindowPlacement Window;

    friend bool operator==(const UserSettings&, const UserSettings&) = default;
};

nlohmann::json UserSettingsToJson(const UserSettings& settings);
// Every value is checked: a bad one keeps its default and adds a problem naming
// its key, the good ones are used. Keys the file lacks keep their defaults;
// unknown keys are ignored (a newer version may have written them). Anything but
// an object throws std::runtime_error.
UserSettings UserSettingsFromJson(const nlohmann::json& j, std::vector<std::string>& problems);
