// The player's settings file: missing, broken, unreadable, a folder that
// cannot be written, a round trip with no temporary file left behind; where
// it lives; and the store applying mute and lost focus to the sound output.
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "framework/settings/SettingsFile.h"
#include "framework/settings/SettingsStore.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Sets an environment variable for one test and restores it.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may not survive setenv or unsetenv. A null value unsets the variable for the scope.
    // The name is kept as a bare pointer, so it has to outlive the object; the tests pass
    // literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Guards on the same variable can nest, since locals are destroyed in reverse order: an inner
    // HOME guard puts "/home/cook" back before the outer one restores what the process had.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable was not set at all, which differs from being set to an empty
    // string; the destructor unsets it in the first case and writes the empty string back in the
    // second.
    std::optional<std::string> old_;
};

TEST(SettingsFileTest, LivesInTheXdgConfigFolderElseUnderHome) {
    ScopedEnv home("HOME", "/home/cook");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ(DefaultSettingsPath(), fs::path("/tmp/cfg/duskkitchen/settings.json"));
    }
    // An empty or a relative value counts as no value, so the path falls back to .config under
    // HOME.
    for (const char* ignored : {"", "relative/cfg"}) {
        ScopedEnv xdg("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(DefaultSettingsPath(), fs::path("/home/cook/.config/duskkitchen/settings.json")) << ignored;
    }
    // With neither variable there is no base folder to build on, and the result is nullopt, not a
    // path relative to the working directory.
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(DefaultSettingsPath(), std::nullopt);
}

TEST(SettingsFileTest, ARoundTripKeepsEveryValueAndLeavesOnlyTheFile) {
    dktest::TempDir dir;
    // Neither "new" nor "duskkitchen" exists yet, so the save has to create both levels itself.
    const fs::path file = dir.Path() / "new" / "duskkitchen" / "settings.json";
    EXPECT_EQ(LoadSettingsFile(file).Problem, "") << "no file yet is no problem";
    UserSettings s;
    // 0.25 has an exact binary form, and zero is a legal volume that must not be taken for a
    // missing one. The negative number in the window entry checks that signs survive too.
    s.MusicVolume = 0.25f;
    s.SoundVolume = 0;
    s.Muted = true;
    s.MuteWhenUnfocused = false;
    s.BattleSpeed = 4;
    s.Window = {true, -40, 30, 1680, 720, true};
    ASSERT_EQ(SaveSettingsFile(file, s), "");
    const SettingsLoad back = LoadSettingsFile(file);
    EXPECT_EQ(back.Problem, "");
    EXPECT_EQ(back.Settings, s);
    std::vector<fs::path> left;
    // The listing covers the folder of the saved file, where a leftover temporary file would be a
    // second entry and fail ElementsAre.
    for (const auto& e : fs::directory_iterator(file.parent_path())) left.push_back(e.path().filename());
    EXPECT_THAT(left, testing::ElementsAre("settings.json"));
}

TEST(SettingsFileTest, ABrokenOrUnreadableFileGivesTheDefaultsAndSaysWhy) {
    dktest::TempDir dir;
    struct Case {
        const char* text;
        const char* problem;
    };
    // The cases run from text that does not parse, through valid JSON of the wrong shape, to
    // single values of the wrong type or range. The speed 3 lies between allowed values, so a
    // plain range check would let it pass.
    for (const Case& c : {Case{"{ \"musicVolume\": 0.5,", "parse error"},
                          Case{"[1, 2]", "expected a JSON object"},
                          Case{"{ \"soundVolume\": 7 }", "\"soundVolume\" must be a number from 0 to 1, got 7"},
                          Case{"{ \"muted\": \"yes\" }", "\"muted\" must be true or false"},
                          Case{"{ \"battleSpeed\": 3 }", "\"battleSpeed\" must be 1, 2 or 4, got 3"},
                          Case{"{ \"window\": { \"width\": 5 } }", "\"width\" must be a whole number from 64"}}) {
        dir.Write("settings.json", c.text);
        const SettingsLoad load = LoadSettingsFile(dir.Path() / "settings.json");
        EXPECT_THAT(load.Problem, HasSubstr("settings.json: ")) << c.text;
        EXPECT_THAT(load.Problem, HasSubstr(c.problem)) << c.text;
        // One bad value discards the whole file: the first case holds a readable musicVolume of
        // 0.5 before the text breaks off, yet the result still equals the defaults.
        EXPECT_EQ(load.Settings, UserSettings{}) << c.text;
    }
    // A folder where the file should be cannot be read.
    fs::create_directories(dir.Path() / "odd" / "settings.json");
    EXPECT_THAT(LoadSettingsFile(dir.Path() / "odd" / "settings.json").Problem, HasSubstr("cannot be read"));
}

TEST(SettingsFileTest, AFolderThatCannotBeWrittenFailsTheSaveWithItsName) {
    dktest::TempDir dir;
    // A plain file takes the folder's name, so creating the folder fails even for a user whom
    // permission bits would not stop.
    dir.Write("duskkitchen", "a file where the folder should be");
    const fs::path file = dir.Path() / "duskkitchen" / "settings.json";
    EXPECT_THAT(CheckSettingsFolder(file), HasSubstr("duskkitchen: cannot be made"));
    EXPECT_THAT(SaveSettingsFile(file, UserSettings{}), HasSubstr("duskkitchen: cannot be made"));
}

class SettingsStoreTest : public dktest::EngineTest {
protected:
    // The store is a single instance that the tests share, so without the reset one test's mute or
    // file path would reach the next. It runs before the base teardown, while the fixture's engine
    // is still up.
    void TearDown() override {
        SettingsStore::Instance().Reset();
        EngineTest::TearDown();
    }
    // Reads the gain at the backend, the last stage, so a test sees what mute and focus really did
    // to the output.
    float Gain() { return E().Audio().Backend().MasterGain(); }
};

TEST_F(SettingsStoreTest, ChangesAreWrittenBySaveAndReadAtTheNextStart) {
    dktest::TempDir dir;
    const fs::path file = dir.Path() / "duskkitchen" / "settings.json";
    SettingsStore& store = SettingsStore::Instance();
    store.Open(file);
    EXPECT_TRUE(store.Persistent());
    store.SetMusicVolume(0.3f);
    store.SetMuted(true);
    EXPECT_FLOAT_EQ(Gain(), 0.0f) << "heard at once";
    EXPECT_FALSE(std::filesystem::exists(file)) << "a dragged slider does not write every frame";
    store.Save();
    // Opening the same path again stands in for a restart: the values now come from the file that
    // Save wrote.
    store.Open(file); // the next run
    EXPECT_FLOAT_EQ(store.Get().MusicVolume, 0.3f);
    EXPECT_TRUE(store.Get().Muted);
    EXPECT_FLOAT_EQ(Gain(), 0.0f) << "read at start, the mute applies at once";
}

TEST_F(SettingsStoreTest, ABrokenFileIsToldOnceAndReplacedByTheDefaultsAtTheNextWrite) {
    dktest::TempDir dir;
    dir.Write("duskkitchen/settings.json", "{ broken");
    const fs::path file = dir.Path() / "duskkitchen" / "settings.json";
    SettingsStore& store = SettingsStore::Instance();
    store.Open(file);
    EXPECT_EQ(store.Get(), UserSettings{});
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("settings: " + file.string()));
    EXPECT_TRUE(log.Contains("using the defaults"));
    // Loading the broken file leaves the store usable; the change and the Save after it put a
    // complete, valid file in its place.
    store.SetSoundVolume(0.5f);
    store.Save();
    EXPECT_EQ(LoadSettingsFile(file).Problem, "");
    EXPECT_FLOAT_EQ(LoadSettingsFile(file).Settings.SoundVolume, 0.5f);
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeWrittenIsToldOnceAndTheGamePlaysOn) {
    dktest::TempDir dir;
    dir.Write("duskkitchen", "not a folder");
    SettingsStore& store = SettingsStore::Instance();
    store.Open(dir.Path() / "duskkitchen" / "settings.json");
    // Open already finds that the folder cannot be made. The two saves below add no warning of
    // their own, which keeps the count at 1.
    EXPECT_FALSE(store.Persistent());
    store.SetMusicVolume(0.1f);
    store.Save();
    store.SetMuted(true);
    store.Save();
    EXPECT_FLOAT_EQ(store.Get().MusicVolume, 0.1f) << "the change holds for this run";
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("settings will not be kept"));
}

TEST_F(SettingsStoreTest, LostFocusMutesOnlyWhileTheSettingAsksForIt) {
    SettingsStore& store = SettingsStore::Instance();
    // Without a path the store runs on its defaults, and the test touches no file.
    store.Open(std::nullopt);
    EXPECT_FLOAT_EQ(Gain(), 1.0f);
    store.SetFocused(false);
    EXPECT_FLOAT_EQ(Gain(), 0.0f);
    // The gain is 0 while muted, or while focus is lost and the setting is on. Switching the
    // setting off therefore brings the sound back at once, although focus is still away.
    store.SetMuteWhenUnfocused(false);
    EXPECT_FLOAT_EQ(Gain(), 1.0f);
    store.SetMuteWhenUnfocused(true);
    store.SetFocused(true);
    EXPECT_FLOAT_EQ(Gain(), 1.0f);
    // An explicit mute works with focus present, so it does not depend on the focus rule.
    store.SetMuted(true);
    EXPECT_FLOAT_EQ(Gain(), 0.0f);
}

} // namespace
