// Music switching with its fade, the growing effect pool, once-per-frame
// sounds, bound sounds, and the preloaded registry that feeds them.
#include <gmock/gmock.h>

#include "gamecore/CoreComponents.h"
#include "framework/FrameworkComponents.h"
#include "gamecore/ZMgrRes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/ZMgrAudio.h"
#include "framework/ZPreloadRes.h"
#include "support/EngineFixture.h"

namespace {

class ZMgrAudioTest : public dktest::EngineTest {
protected:
    // Fills the resource registry with clips by name before adding the audio manager. A name left
    // out here, such as "nosuchtrack", is what the tests use for a missing sound.
    void SetUp() override {
        EngineTest::SetUp();
        dk::RegisterCoreComponents(E().Components());
        dk::RegisterFrameworkComponents(E().Components(), E().Behaviours());
        scene = &E().Scenes().Adopt(std::make_unique<eng::Scene>("S"), eng::LoadMode::Additive);
        eng::Node& managers = scene->CreateRoot("Managers");
        res = &managers.AddComponent<ZMgrRes>();
        for (const char* name : {"battle", "cook", "click", "foot"})
            res->Audios.emplace(name, eng::Audio().Clip(name));
        audio = &managers.AddComponent<ZMgrAudio>();
    }
    eng::Scene* scene = nullptr;
    ZMgrRes* res = nullptr;
    ZMgrAudio* audio = nullptr;
};

TEST_F(ZMgrAudioTest, SwitchingTracksFadesTheOldOneOut) {
    audio->BGMPlay("cook");
    EXPECT_EQ(audio->CurrentBGM(), "cook");
    EXPECT_FLOAT_EQ(audio->BgmPlayer()->Volume, 0.8f);
    // Asking for the track that is already playing leaves it alone and logs a warning; no fade
    // starts.
    audio->BGMPlay("cook");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "keep playing same bgm"), 1);
    audio->BGMPlay("battle");
    // The old track fades for about half a second before the switch: at 0.25 s it is still current
    // but quieter, and by 0.55 s the new one plays at the full music volume of 0.8.
    E().RunSeconds(0.25);
    EXPECT_EQ(audio->CurrentBGM(), "cook") << "still fading";
    EXPECT_LT(audio->BgmPlayer()->Volume, 0.8f);
    E().RunSeconds(0.3);
    EXPECT_EQ(audio->CurrentBGM(), "battle");
    EXPECT_FLOAT_EQ(audio->BgmPlayer()->Volume, 0.8f);
    EXPECT_TRUE(audio->BgmPlayer()->IsPlaying());
}

TEST_F(ZMgrAudioTest, AMissingTrackFadesOutThenComesBackAtMusicVolume) {
    audio->BGMPlay("cook");
    audio->BGMPlay("nosuchtrack");
    // The missing name must not leave the music silent: after the fade the old track is still
    // current, playing, and back at 0.8.
    E().RunSeconds(0.6);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "no bgm: nosuchtrack"), 1);
    EXPECT_EQ(audio->CurrentBGM(), "cook");
    EXPECT_FLOAT_EQ(audio->BgmPlayer()->Volume, 0.8f);
    EXPECT_TRUE(audio->BgmPlayer()->IsPlaying());
}

TEST_F(ZMgrAudioTest, ThePoolGrowsWhenEverySourceIsBusy) {
    EXPECT_EQ(audio->Pool().size(), 4u);
    // All five start in one frame, so the four ready sources are taken and the fifth call has to
    // add another.
    for (int i = 0; i < 5; ++i) audio->SoundPlay("click");
    EXPECT_EQ(audio->Pool().size(), 5u);
    E().RunSeconds(0.2);
    audio->SoundPlay("click");
    EXPECT_EQ(audio->Pool().size(), 5u) << "idle sources are reused, none removed";
    audio->SoundPlay("nosound");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "no sound: nosound"), 1);
}

TEST_F(ZMgrAudioTest, OncePerFrameSoundsAndFootstepPitch) {
    // The last argument limits a name to one start per frame, so the second call does nothing. The
    // equal bounds 1 and 1 fix the pitch.
    audio->SoundPlay("click", nullptr, false, 1, 1, true);
    audio->SoundPlay("click", nullptr, false, 1, 1, true);
    auto playing = [&] {
        int n = 0;
        for (auto& s : audio->Pool()) n += s->IsPlaying();
        return n;
    };
    EXPECT_EQ(playing(), 1);
    E().Step();
    audio->SoundPlay("click", nullptr, false, 1, 1, true);
    // The first click is still sounding one frame later, so two sources play together. This relies
    // on the clip being longer than a single frame.
    EXPECT_EQ(playing(), 2) << "the next frame may play it again";
    // The pitch is chosen somewhere between the two bounds, so one call would prove little; twenty
    // calls give a value outside the range more chances to show.
    for (int i = 0; i < 20; ++i) {
        audio->SoundPlay("foot", nullptr, false, 0.8f, 1.0f);
        // The whole pool is searched because the call does not say which source it used. Sources
        // that have not played yet may have no clip, hence the null check.
        for (auto& s : audio->Pool())
            if (s->Clip() && s->Clip()->Name() == "foot") {
                EXPECT_GE(s->Pitch, 0.8f);
                EXPECT_LE(s->Pitch, 1.0f);
            }
    }
}

TEST_F(ZMgrAudioTest, SoundStopStopsTheFirstPooledSourceWithThatClipEvenWhenIdle) {
    audio->SoundPlay("click");                          // source 0, ends first
    audio->SoundPlay("click", nullptr, false, 0.5f, 0.5f); // source 1, half speed: plays twice as long
    E().RunFrames(2);
    const auto& pool = audio->Pool();
    // Both preconditions are asserted, since the test means something only if the first source is
    // idle and the second still busy.
    ASSERT_FALSE(pool[0]->IsPlaying());
    ASSERT_TRUE(pool[1]->IsPlaying());
    // An idle source keeps its last clip, so the search by name stops at source 0 and never
    // reaches the one that is heard.
    audio->SoundStop("click");
    EXPECT_TRUE(pool[1]->IsPlaying()) << "only the first source holding the clip was stopped";
}

TEST_F(ZMgrAudioTest, ABoundSoundLivesOnItsNodeUntilItEnds) {
    eng::Node& hero = scene->CreateRoot("Hero");
    audio->SoundPlay("foot", &hero);
    // A sound bound to a node plays through a source added to that node, not through the pool.
    ASSERT_NE(hero.GetComponent<eng::AudioSource>(), nullptr);
    E().RunSeconds(0.2);
    EXPECT_EQ(hero.GetComponent<eng::AudioSource>(), nullptr) << "removed after the clip's length";
}

TEST_F(ZMgrAudioTest, PreloadedAssetsRegisterOnceAndNoteDuplicates) {
    // The fixture already registered "click" and "cook", which would turn the first entries here
    // into duplicates.
    res->Audios.clear();
    auto preload = std::make_unique<ZPreloadRes>();
    // Of the four click entries' kind, "audio", the first click and cook are stored, giving 2
    // clips; the second click here and the one in the list below are the two duplicates.
    preload->ResList = {{"audio", "click"}, {"audio", "click"}, {"material", "Sky"}, {}};
    preload->ResListFromDir = {{"audio", "click"}, {"audio", "cook"}, {"atlas", "SpriteAtlas"}, {"texture", "panel"}};
    // Adding the component does the registering, so the checks follow without a step.
    scene->CreateRoot("Preload").AddComponent(std::move(preload));
    EXPECT_EQ(res->Audios.size(), 2u);
    ASSERT_EQ(res->SpriteAtlases.count("SpriteAtlas"), 1u);
    EXPECT_NE(res->SpriteAtlases["SpriteAtlas"]->Find("heroKnight"), nullptr);
    EXPECT_EQ(res->Textures.count("panel"), 1u);
    EXPECT_EQ(log.Count(eng::LogLevel::Debug, "Res Name duplicateclick"), 2);
    // This shorter text also matches the two click messages, so a count still at 2 shows that no
    // other entry logged one.
    EXPECT_EQ(log.Count(eng::LogLevel::Debug, "Res Name duplicate"), 2) << "other kinds and empty entries are silent";
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

} // namespace
