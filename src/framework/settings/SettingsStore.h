#pragma once
// The settings of this run: read once at start, applied to the sound at
// every change, and written back by Save (the settings window saves when it
// closes or a toggle flips, the program at exit), so a dragged slider does
// not write the file every frame. Without a file (headless runs,
// tests) it keeps the values in memory only. Problems with the file are told
// once and never stop the game: it plays on with the defaults.
#include <filesystem>
#include <optional>

#include "framework/settings/UserSettings.h"

class SettingsStore {
public:
    // The store of the running program.
    static SettingsStore& Instance();

    // Reads `file` (a missing one is fine) and keeps it for later writes; none: memory only.
    void Open(std::optional<std::filesystem::path> file);
    const UserSettings& Get() const noexcept { return settings_; }
    // False once the file could not be read or written: changes last for this run only.
    bool Persistent() const noexcept { return file_.has_value() && !unwritable_; }

    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    void SetMuted(bool muted);
    void SetMuteWhenUnfocused(bool on);
    void SetBattleSpeed(int speed); // the caller passes 1, 2 or 4
    void SetWindow(const WindowPlacement& window);
    void SetFocused(bool focused);
    // Writes the file if anything changed since the last write.
    void Save();

    // Puts the volumes and the master gain on the audio manager and the engine's output.
    void ApplyToAudio() const;
    // Back to the defaults, in memory only (tests).
    void Reset();

private:
    void Changed();

    UserSettings settings_;
    std::optional<std::filesystem::path> file_;
    bool unwritable_ = false;
    bool dirty_ = false;
    bool focused_ = true;
};
