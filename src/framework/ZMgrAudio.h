#pragma once
// Music and sound effects by name. One looping source plays the music and
// switches tracks with a short fade-out; a growing pool plays effects; a sound
// bound to a node gets a source on that node, removed when the sound ends.
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "gamecore/ZSingleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

class ZMgrAudio : public ZSingleton<ZMgrAudio> {
public:
    int prewarmCount = 4;
    float bgmFadeOutTime = 0.5f;

    void BGMPlay(const std::string& bgmName);
    void BGMPlayDirect(const std::string& bgmName);
    void SoundPlay(const std::string& clipName, eng::Node* bindObj = nullptr, bool isLoop = false,
                   float pitchMin = 1, float pitchMax = 1, bool notsameframe = false);
    void SoundStop(const std::string& clipName);

    float VolumeBGM() const noexcept { return _volumeBGM; }
    void SetVolumeBGM(float volume);
    float VolumeSound() const noexcept { return _volumeSound; }
    void SetVolumeSound(float volume);

    // The clip the music source holds, or empty (for the state dump).
    std::string CurrentBGM() const;
    const std::vector<eng::Ref<eng::AudioSource>>& Pool() const noexcept { return audioPlayers; }
    eng::AudioSource* BgmPlayer() const noexcept { return bgmPlayer.TryGet(); }

protected:
    void AwakeForGame() override;
    void LateUpdate() override;

private:
    eng::AudioClipRef FindClip(const std::string& name) const;
    eng::AudioSource& AddSource(eng::Node& node);

    std::vector<eng::Ref<eng::AudioSource>> playersBindToObj;
    eng::Ref<eng::AudioSource> bgmPlayer;
    std::vector<eng::Ref<eng::AudioSource>> audioPlayers;
    float _volumeBGM = 0.8f;
    float _volumeSound = 0.8f;
    std::unordered_set<const eng::AudioClip*> SameSoundOnFrame;
    // Pitch variation draws from its own generator: a sound played (a tap in a
    // menu, a skipped banner) never shifts the game's random draws.
    std::minstd_rand pitchDraws_;
};
