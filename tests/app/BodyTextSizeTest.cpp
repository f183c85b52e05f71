// Every label the shipped scenes and templates build is at least 12 canvas units
// high (2.25 mm on a 6.5-inch 2400x1080 phone), read after the templates and
// their overrides are applied, so a small label cannot hide in an override.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/serial/SceneLoader.h"
#include "engine/ui/Label.h"
#include "ShippedScreens.h"

namespace {

constexpr float kMinBodyText = 12;

// Files left out, and why.
const std::map<std::string, std::string> kExempt{
    {"Scenes/Gallery", "the developer's showcase of the interface pieces (--scene Gallery): no player reaches it"},
};

namespace fs = std::filesystem;

// "Scenes/Title", "Prefab/UI/WinCook": every JSON file under the folder, by resource path.
std::vector<std::string> ResourcesIn(const std::string& folder) {
    std::vector<std::string> out;
    const fs::path root(DK_SOURCE_ASSET_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

// Labels under the node, each with its font size and path.
void SmallLabels(const eng::Node& n, int& seen, std::vector<std::string>& small) {
    if (const auto* label = n.GetComponent<eng::Label>()) {
        ++seen;
        if (label->FontSize() < kMinBodyText)
            small.push_back(n.Path() + " (" + std::to_string(static_cast<int>(label->FontSize())) + ")");
    }
    for (const auto& c : n.Children()) SmallLabels(*c, seen, small);
}

class BodyTextSizeTest : public dktest::ShippedScreensTest {
protected:
    void SetUp() override { BootGame({1280, 720}); }
};

TEST_F(BodyTextSizeTest, EveryShippedLabelIsAtLeastTwelveUnits) {
    std::set<std::string> withLabels;
    auto check = [&](const std::string& resource, auto build) {
        if (kExempt.count(resource)) return;
        int seen = 0;
        std::vector<std::string> small;
        build(seen, small);
        if (seen > 0) withLabels.insert(resource);
        for (const std::string& s : small) ADD_FAILURE() << resource << ": label " << s << " is below " << kMinBodyText;
    };
    for (const std::string& scene : ResourcesIn("Scenes"))
        check(scene, [&](int& seen, std::vector<std::string>& small) {
            auto built = E().Loader().BuildScene(fs::path(scene).filename().string());
            for (const auto& root : built->Roots()) SmallLabels(*root, seen, small);
        });
    for (const std::string& prefab : ResourcesIn("Prefab"))
        check(prefab, [&](int& seen, std::vector<std::string>& small) {
            SmallLabels(*E().Loader().BuildTemplate(prefab), seen, small);
        });
    // The walk reaches the text of every screen, not just the files' names.
    for (const char* file : {"Scenes/Title", "Prefab/UI/WinCook", "Prefab/UI/WinBattle", "Prefab/UI/WinSettings",
                             "Prefab/UI/ItemSlot", "Prefab/UI/Button", "Prefab/UI/Toast"})
        EXPECT_TRUE(withLabels.count(file)) << file << " built no label";
    for (const auto& [file, why] : kExempt)
        EXPECT_TRUE(fs::exists(fs::path(DK_SOURCE_ASSET_DIR) / (file + ".json"))) << "exempt " << file << " is gone";
}

} // namespace
