/*
 * Creates the engine with fixed options and provides the temporary folder that tests use as an
 * asset overlay.
 */
#include "support/EngineFixture.h"

#include <fstream>
#include <random>

namespace dktest {

void EngineTest::Boot(std::vector<std::filesystem::path> overlays) {
    // Destroys the previous engine before the new one is built, so two never exist side by side.
    engine.reset();
    eng::EngineOptions options;
    options.assetOverlays = std::move(overlays);
    options.seed = 1;
    // The game's own choices, which the engine tests are written against.
    options.textLanguage.lineBreakLanguage = "zh";
    options.textLanguage.fontLanguage = "zh-cn";
    options.textLanguage.probe = U'中';
    options.canvasReference = {640, 360};
    engine = std::make_unique<eng::Engine>(options);
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("dk-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is written out before a
    // caller loads the file.
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace dktest
