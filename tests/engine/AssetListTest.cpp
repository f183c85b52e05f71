// Listing asset files: names relative to the assets folder, overlays first,
// each name once, however the folders were spelt on the command line.
#include <gmock/gmock.h>

#include <string>

#include "engine/io/Assets.h"
#include "support/EngineFixture.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

TEST(AssetList, NamesAreRelativeToTheAssetsFolderWhateverTheSpelling) {
    dktest::TempDir base, overlay;
    base.Write("Prefab/A.json", "{}");
    base.Write("Prefab/UI/B.json", "{}");
    base.Write("Prefab/UI/notes.txt", "");
    overlay.Write("Prefab/UI/B.json", "{}"); // shadows the base's
    overlay.Write("Prefab/C.json", "{}");
    const std::string spellings[] = {overlay.Path().string(), overlay.Path().string() + "/",
                                     (overlay.Path() / "Prefab" / "..").string(), (overlay.Path() / ".").string()};
    for (const std::string& dir : spellings) {
        eng::AssetLocator assets(base.Path());
        assets.AddOverlay(dir);
        const auto names = assets.List("Prefab", ".json");
        EXPECT_THAT(names, UnorderedElementsAre("Prefab/A.json", "Prefab/UI/B.json", "Prefab/C.json")) << dir;
        ASSERT_EQ(names.size(), 3u);
        EXPECT_NE(names.back(), "Prefab/C.json") << dir << ": the overlay's names come first";
    }
    EXPECT_THAT(eng::AssetLocator(base.Path()).List("Scenes", ".json"), ElementsAre()) << "a missing folder lists nothing";
}

} // namespace
