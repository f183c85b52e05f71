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
    int PrewarmCount = 4;
    float BgmFadeOutTime = 0.5f;

    void BGMPlay(const std::string& bgmName);
    void BGMPlayDirect(const std::string& bgmName);
    void SoundPlay(const std::string& clipName, eng::Node* bindObj = nullptr, bool isLoop = false,
                   float pitchMin = 1, float pitchMax = 1, bool notsameframe = false);
    void SoundStop(const std::string& clipName);

    float VolumeBGM() const noexcept { return volumeBGM_; }
    void SetVolumeBGM(float volume);
    float VolumeSound() const noexcept { return volumeSound_; }
    void SetVolumeSound(float volume);

    // The clip the music source holds, or empty (for the state dump).
    std::string CurrentBGM() const;
    const std::vector<eng::Ref<eng::AudioSource>>& Pool() const noexcept { return audioPlayers_; }
    eng::AudioSource* BgmPlayer() const noexcept { return bgmPlayer_.TryGet(); }

protected:
    void AwakeForGame() override;
    void LateUpdate() override;

private:
    eng::AudioClipRef FindClip(const std::string& name) const;
    eng::AudioSource& AddSource(eng::Node& node);

    std::vector<eng::Ref<eng::AudioSource>> playersBindToObj_;
    eng::Ref<eng::AudioSource> bgmPlayer_;
    std::vector<eng::Ref<eng::AudioSource>> audioPlayers_;
    float volumeBGM_ = 0.8f;
    float volumeSound_ = 0.8f;
    std::unordered_set<const eng::AudioClip*> sameSoundOnFrame_;
    // Pitch variation draws from its own generator: a sound played (a tap in a
    // menu, a skipped banner) never shifts the game's random draws.
    std::minstd_rand pitchDraws_;
};

namespace ZHelper {
// Plays a sound with no bound node and no loop when there is an audio manager
// (headless tests and tools may have none).
void PlaySound(const std::string& name, float pitchMin = 1, float pitchMax = 1);
} // namespace ZHelper
