/*
 * Looks clips up by name in ZMgrRes and plays them on audio sources that it adds to nodes. Music
 * requests go through BGMPlay, which fades the current track and ends in BGMPlayDirect. Effects
 * take an idle pool source, or a fresh one on the bound node. The sources are held as weak
 * references, because a node can go away before its sound ends. AwakeForGame must run first, since
 * it creates the music source and reads the volumes.
 */
#include "framework/ZMgrAudio.h"

#include <algorithm>

#include "gamecore/ZMgrRes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "framework/settings/SettingsStore.h"

void ZMgrAudio::AwakeForGame() {
    // Maps the seed to 1..2147483646, the generator's valid states: a seed of 0 gives 1, and so
    // does 2147483646.
    pitchDraws_.seed(static_cast<std::minstd_rand::result_type>(eng::Random::CurrentSeed() % 2147483646 + 1));
    // The player's volumes (0.8 each unless changed in the settings window).
    volumeBGM_ = SettingsStore::Instance().Get().MusicVolume;
    volumeSound_ = SettingsStore::Instance().Get().SoundVolume;
    bgmPlayer_ = &AddSource(GetNode());
    bgmPlayer_->SetLoop(true);
    for (int i = 0; i < PrewarmCount; ++i) {
        eng::AudioSource& s = AddSource(GetNode());
        s.SetVolume(volumeSound_);
        audioPlayers_.emplace_back(&s);
    }
}

// Ends the frame for notsameframe: a clip refused earlier can play again from the next frame.
void ZMgrAudio::LateUpdate() { sameSoundOnFrame_.clear(); }

eng::AudioSource& ZMgrAudio::AddSource(eng::Node& node) {
    auto source = std::make_unique<eng::AudioSource>();
    source->SetTypeName("AudioSource");
    // The node owns the source from here on; the manager keeps no ownership.
    return static_cast<eng::AudioSource&>(node.AddComponent(std::move(source)));
}

eng::AudioClipRef ZMgrAudio::FindClip(const std::string& name) const {
    // A missing resource manager looks the same to callers as an unknown name: both give null.
    if (!ZMgrRes::Ins) return nullptr;
    auto it = ZMgrRes::Ins->Audios.find(name);
    return it == ZMgrRes::Ins->Audios.end() ? nullptr : it->second;
}

std::string ZMgrAudio::CurrentBGM() const {
    const eng::AudioSource* s = bgmPlayer_.TryGet();
    return s && s->Clip() ? s->Clip()->Name() : std::string();
}

void ZMgrAudio::BGMPlay(const std::string& bgmName) {
    eng::AudioSource& player = *bgmPlayer_;
    if (player.Clip() && player.Clip()->Name() == bgmName) {
        eng::Log::Warning("keep playing same bgm");
        return;
    }
    if (!player.IsPlaying()) {
        BGMPlayDirect(bgmName);
        return;
    }
    // A new request during a fade replaces that fade and goes on from the volume reached so far.
    eng::Tweens().KillByTarget(player);
    eng::Ref<eng::AudioSource> ref(&player);
    eng::Tweens()
        .To<float>([ref] { return ref->Volume; }, [ref](float v) { ref->SetVolume(v); }, 0.0f, BgmFadeOutTime)
        .SetTarget(player)
        .OnComplete([this, bgmName] { BGMPlayDirect(bgmName); });
}

void ZMgrAudio::BGMPlayDirect(const std::string& bgmName) {
    eng::AudioSource& player = *bgmPlayer_;
    eng::Tweens().KillByTarget(player);
    // The fade has brought the volume down to 0, so it is restored before the next track. This
    // happens even when the clip turns out to be unknown.
    player.SetVolume(volumeBGM_);
    eng::AudioClipRef clip = FindClip(bgmName);
    if (!clip) {
        eng::Log::Warning("no bgm: " + bgmName);
        return;
    }
    player.SetClip(std::move(clip));
    player.Play();
}

void ZMgrAudio::SoundPlay(const std::string& clipName, eng::Node* bindObj, bool isLoop, float pitchMin,
                          float pitchMax, bool notsameframe) {
    eng::AudioClipRef clip = FindClip(clipName);
    if (!clip) {
        eng::Log::Warning("no sound: " + clipName);
        return;
    }
    // insert reports false when the clip is already in the set, so a second such call in one frame
    // is dropped. Calls without notsameframe are neither checked nor recorded.
    if (notsameframe && !sameSoundOnFrame_.insert(clip.get()).second) return;
    eng::AudioSource* source = nullptr;
    if (bindObj) {
        source = &AddSource(*bindObj);
        playersBindToObj_.emplace_back(source);
    } else {
        for (auto& s : audioPlayers_)
            if (s && !s->IsPlaying()) { source = s.Get(); break; }
        if (!source) {
            // The pool has no upper bound and never shrinks.
            source = &AddSource(GetNode());
            audioPlayers_.emplace_back(source);
        }
    }
    // A pool source still has the settings of its last sound, so volume, loop and pitch are all
    // set again.
    source->SetVolume(volumeSound_);
    source->SetLoop(isLoop);
    const float spread = pitchMax > pitchMin ? pitchMax - pitchMin : 0.0f;
    // Scales the draw to 0..1 and then to the range: for 0.9 to 1.1, the middle draw gives 1.0.
    // When pitchMax is not above pitchMin the result is pitchMin.
    source->SetPitch(pitchMin + spread * static_cast<float>(pitchDraws_() - std::minstd_rand::min()) /
                                    static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min()));
    source->SetClip(clip);
    source->Play();
    // A looping bound sound gets no timer and stays on its node.
    if (bindObj && !isLoop) {
        eng::Ref<eng::AudioSource> bound(source);
        eng::Ref<ZMgrAudio> self(this);
        // The node or the manager may be gone when the timer fires, so both are looked up again.
        // Entries awaiting destruction are erased along with the empty ones.
        eng::Tweens().DelayedCall(static_cast<float>(clip->Length()), [bound, self] {
            if (eng::AudioSource* s = bound.TryGet()) s->Destroy();
            if (ZMgrAudio* mgr = self.TryGet())
                std::erase_if(mgr->playersBindToObj_, [](auto& r) { return !r || r->IsDestroyPending(); });
        }, true);
    }
}

void ZMgrAudio::SoundStop(const std::string& clipName) {
    // Searches the pool alone, so sounds bound to nodes are not stopped here.
    for (auto& s : audioPlayers_)
        if (s && s->Clip() && s->Clip()->Name() == clipName) {
            s->Stop();
            return;
        }
}

void ZMgrAudio::SetVolumeBGM(float volume) {
    volumeBGM_ = volume;
    // During a fade the new volume is just stored, as the tween is driving the source;
    // BGMPlayDirect applies it afterwards.
    if (eng::AudioSource* s = bgmPlayer_.TryGet(); s && eng::Tweens().CountByTarget(*s) == 0) s->SetVolume(volume);
}

void ZMgrAudio::SetVolumeSound(float volume) {
    volumeSound_ = volume;
    for (auto* list : {&playersBindToObj_, &audioPlayers_})
        for (auto& s : *list)
            if (s) s->SetVolume(volume);
}

namespace ZHelper {
void PlaySound(const std::string& name, float pitchMin, float pitchMax) {
    if (ZMgrAudio::Ins) ZMgrAudio::Ins->SoundPlay(name, nullptr, false, pitchMin, pitchMax);
}
} // namespace ZHelper
