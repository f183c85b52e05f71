#pragma once
// The player's own preferences: volumes, mute, battle speed, and where the
// window was.
// They belong to the player, not to a game: the game itself keeps nothing
// between runs, but these come back every time.
#include <string>

#include <nlohmann/json_fwd.hpp>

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
// Every value is checked; the first bad one throws std::runtime_error naming
// its key. Keys the file lacks keep their defaults; unknown keys are ignored
// (a newer version may have written them).
UserSettings UserSettingsFromJson(const nlohmann::json& j);
