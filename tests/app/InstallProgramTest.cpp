// `cmake --install` into a prefix gives a program that starts from there and reads
// the assets installed beside it, with the icon and menu entry where desktops look.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

TEST(InstalledProgram, StartsFromThePrefixWithTheAssetsInstalledThere) {
    dktest::TempDir prefix;
    const std::string install = std::string("'") + DK_CMAKE_COMMAND + "' --install '" + DK_BUILD_DIR + "' --prefix '" +
                                prefix.Path().string() + "' >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    for (const char* file : {"bin/duskkitchen", "share/duskkitchen/assets/Scenes/Title.json",
                             "share/applications/duskkitchen.desktop", "share/icons/hicolor/scalable/apps/duskkitchen.svg"})
        EXPECT_TRUE(fs::is_regular_file(prefix.Path() / file)) << file;
    const std::string program = (prefix.Path() / "bin" / "duskkitchen").string();

    auto run = dktest::RunProgram({"--headless", "--script", "-"}, "idle\ndump\n", program);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(nlohmann::json::parse(run.out)["Scenes"], nlohmann::json::array({"Title"}));

    // The installed folder is the one it reads, not the source tree it was built from.
    fs::remove(prefix.Path() / "share/duskkitchen/assets/Scenes/Title.json");
    auto without = dktest::RunProgram({"--headless"}, "", program);
    EXPECT_EQ(without.exitCode, 3) << without.out;
    EXPECT_THAT(without.out, HasSubstr("Scenes/Title.json: file not found"));
}

} // namespace
