// Where saves go when the environment gives little to go on.
#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/io/Assets.h"

namespace {

// Sets or clears an environment variable for one test and puts it back after.
class EnvVar {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may not survive
    // the change.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Objects in one scope are undone in reverse order, so a second one for the same name first
    // brings back the value the first had set.
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Not copied, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Empty means the variable was not set, which differs from being set to an empty text.
    std::optional<std::string> old_;
};

TEST(PersistentPath, WithoutHomeAndWithABrokenTempFolderItStillHasAPlaceOfItsOwn) {
    EnvVar xdg("XDG_DATA_HOME", nullptr), home("HOME", nullptr), tmp("TMPDIR", "/nonexistent/dk-tmp");
    std::filesystem::path path;
    ASSERT_NO_THROW(path = eng::AssetLocator::PersistentDataPath("someapp"));
    EXPECT_FALSE(path.empty());
    EXPECT_NE(path, std::filesystem::path("/tmp/someapp")) << "a folder every user shares";
    // Something must follow the dash, or the name would not tell users apart.
    EXPECT_NE(path.filename(), "someapp-") << path;
}

TEST(PersistentPath, TheEnvironmentDecidesWhenItCan) {
    EnvVar xdg("XDG_DATA_HOME", "/data/x"), home("HOME", "/home/y");
    EXPECT_EQ(eng::AssetLocator::PersistentDataPath("someapp"), std::filesystem::path("/data/x/someapp"));
    EnvVar noXdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(eng::AssetLocator::PersistentDataPath("someapp"), std::filesystem::path("/home/y/.local/share/someapp"));
}

} // namespace
