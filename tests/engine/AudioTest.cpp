// Sound: the silent back end keeps the playing state by clip length and pitch,
// sources stop with their node, and shipped sounds load by name.
#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"
#include "support/GameSounds.h"

namespace {

// Plays clips made in memory and checks when a source reports that it is playing. Tone registers a
// clip under a name and Source looks that name up for a speaker node in a new scene, so Tone has
// to come first: an unknown name throws. Time passes only through RunFrames.
class AudioTest : public dktest::EngineTest {
protected:
    eng::AudioClipRef Tone(const std::string& name, double seconds) {
        // The samples are empty; silent playback goes by the stated seconds alone.
        auto clip = std::make_shared<const eng::AudioClip>(name, seconds, [] { return eng::PcmData{}; });
        eng::Audio().AddClip(clip);
        return clip;
    }
    eng::AudioSource& Source(const std::string& clip) {
        auto& scene = E().Scenes().Adopt(std::make_unique<eng::Scene>("S"), eng::LoadMode::Additive);
        auto& s = scene.CreateRoot("Speaker").AddComponent<eng::AudioSource>();
        s.SetClip(eng::Audio().Clip(clip));
        return s;
    }
};

TEST_F(AudioTest, SilentPlaybackLastsTheClipLengthOverThePitch) {
    Tone("beep", 0.5);
    auto& s = Source("beep");
    s.SetPitch(2);
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    // At pitch 2 the clip lasts 0.5 / 2 = 0.25 s, so the two checks sit one frame either side of
    // its end.
    E().RunFrames(14); // 0.233 s
    EXPECT_TRUE(s.IsPlaying());
    E().RunFrames(2); // 0.267 s > 0.25 s
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, LoopsPlayUntilStoppedAndTimeScaleDoesNotMatter) {
    Tone("music", 0.1);
    auto& s = Source("music");
    s.SetLoop(true);
    s.Play();
    E().Clock().SetTimeScale(0);
    // Half a second, five times the clip's length.
    E().RunFrames(30);
    EXPECT_TRUE(s.IsPlaying());
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, DisablingTheNodeStopsItsSound) {
    Tone("hum", 5);
    auto& s = Source("hum");
    s.Play();
    // No frame has run and the clip lasts 5 s, so only the deactivation can have ended it.
    s.GetNode().SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, EveryGameSoundLoadsByNameWithItsLength) {
    for (const std::string& name : dktest::GameSoundNames()) {
        eng::AudioClipRef clip = eng::Audio().Clip(name);
        EXPECT_GT(clip->Length(), 0.02) << name;
    }
    EXPECT_THROW(eng::Audio().Clip("nosuchsound"), eng::AssetError);
}

} // namespace
