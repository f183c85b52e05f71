#pragma once
// A headless engine per test, with log capture and an optional asset overlay.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace dktest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Boot({}); }
    void TearDown() override { engine.reset(); }

    // Restarts the engine with these overlays (fixture folders, temp folders).
    void Boot(std::vector<std::filesystem::path> overlays);
    eng::Engine& E() { return *engine; }

    eng::LogCapture log;
    std::unique_ptr<eng::Engine> engine;
};

// A fresh temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return path_; }
    // Writes `text` to a file below the folder, creating subfolders.
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

} // namespace dktest
