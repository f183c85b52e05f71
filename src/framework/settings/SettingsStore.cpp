/*
 * Holds the settings in memory and passes each change on to the sound. The value setters store a
 * value and call Changed, which applies the audio state and marks the store dirty. Save later
 * writes the whole set if it is dirty. ZMgrAudio also reads its volumes from here when it wakes,
 * so Open should come before that.
 */
#include "framework/settings/SettingsStore.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/io/PersistentFiles.h"
#include "framework/ZMgrAudio.h"
#include "framework/settings/SettingsFile.h"

SettingsStore& SettingsStore::Instance() {
    static SettingsStore store;
    return store;
}

void SettingsStore::Open(std::optional<std::filesystem::path> file) {
    // Clears the values and flags of an earlier file, so nothing carries over.
    Reset();
    file_ = std::move(file);
    if (!file_) return;
    SettingsLoad load = LoadSettingsFile(*file_);
    settings_ = load.Settings;
    // A bad file is replaced by the defaults at the next write.
    if (!load.Problem.empty()) eng::Log::Warning("settings: " + load.Problem + "; using the defaults");
    // Tested at start so that the warning comes before the first save. The loaded values still
    // apply; saving alone is turned off.
    if (const std::string why = CheckSettingsFolder(*file_); !why.empty()) {
        unwritable_ = true;
        eng::Log::Warning("settings: " + why + "; settings will not be kept after this run");
    }
    ApplyToAudio();
}

void SettingsStore::Reset() {
    // The audio side is not told, so ApplyToAudio must follow if the defaults are to be heard.
    settings_ = {};
    file_.reset();
    unwritable_ = false;
    dirty_ = false;
    focused_ = true;
}

void SettingsStore::SetMusicVolume(float volume) {
    // Not clamped: keep it from 0 to 1, the range the settings reader accepts.
    settings_.MusicVolume = volume;
    Changed();
}
void SettingsStore::SetSoundVolume(float volume) {
    settings_.SoundVolume = volume;
    Changed();
}
void SettingsStore::SetMuted(bool muted) {
    settings_.Muted = muted;
    Changed();
}
void SettingsStore::SetMuteWhenUnfocused(bool on) {
    settings_.MuteWhenUnfocused = on;
    Changed();
}
void SettingsStore::SetBattleSpeed(int speed) {
    settings_.BattleSpeed = speed;
    Changed();
}
void SettingsStore::SetWindow(const WindowPlacement& window) {
    // An equal placement leaves the store clean, so it causes no write.
    if (settings_.Window == window) return;
    settings_.Window = window;
    Changed();
}

void SettingsStore::SetFocused(bool focused) {
    // Focus is state of this run and not a setting, so it is applied without marking the store
    // dirty.
    focused_ = focused;
    ApplyToAudio();
}

void SettingsStore::ApplyToAudio() const {
    if (ZMgrAudio* audio = ZMgrAudio::Ins) {
        if (audio->VolumeBGM() != settings_.MusicVolume) audio->SetVolumeBGM(settings_.MusicVolume);
        if (audio->VolumeSound() != settings_.SoundVolume) audio->SetVolumeSound(settings_.SoundVolume);
    }
    // Silence works through the master gain and leaves the volumes alone, so unmuting brings back
    // the same levels.
    const bool silent = settings_.Muted || (!focused_ && settings_.MuteWhenUnfocused);
    if (eng::Engine::HasCurrent()) eng::Engine::Current().Audio().Backend().SetMasterGain(silent ? 0.0f : 1.0f);
}

void SettingsStore::Changed() {
    ApplyToAudio();
    dirty_ = true;
}

void SettingsStore::Save() {
    if (!dirty_) return;
    // Cleared before the write is tried: a failure turns saving off, giving one warning instead of
    // one at every save.
    dirty_ = false;
    if (!file_ || unwritable_) return;
    if (const std::string error = SaveSettingsFile(*file_, settings_); !error.empty()) {
        unwritable_ = true;
        eng::Log::Warning("settings: " + error + "; settings will not be kept after this run");
        return;
    }
    eng::FlushPersistentFiles();
}
