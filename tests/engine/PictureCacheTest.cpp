// Rasterised pictures kept on disk: a picture asked again at the same size,
// angle and mirroring is read back instead of rasterised, while an edited
// picture, another size or angle, and a broken file are rasterised anew.
#include <gmock/gmock.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/PictureCache.h"
#include "engine/render/SvgImage.h"
#include "engine/render/Screenshot.h"
#include "support/EngineFixture.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

const std::string kBlue =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#0000ff"/></svg>)";

class PictureCacheTest : public testing::Test {
protected:
    void SetUp() override { eng::PictureCache::Open(dir.Path() / "pictures"); }
    void TearDown() override { eng::PictureCache::Open({}); }

    static eng::Color4 Corner(SDL_Surface* s) {
        const Surface owned(s, SDL_FreeSurface);
        return eng::PixelAt(*owned, 0, 0);
    }
    // What the cache holds for the blue picture at 16 x 16, upright: red, so a read-back shows.
    void PlantRed() {
        const Surface red(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
        SDL_FillRect(red.get(), nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
        eng::PictureCache::Store("blue.svg", {eng::PictureCache::Hash(kBlue), 16, 16, 0, false, false, 16, 16}, *red);
    }
    int Files() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path() / "pictures")) n += e.path().extension() == ".px";
        return n;
    }

    dktest::TempDir dir;
};

TEST_F(PictureCacheTest, APictureAskedAgainIsReadBack) {
    const eng::SvgImage first("blue.svg", kBlue);
    EXPECT_EQ(Corner(first.Rasterize(16, 16)).b, 1.0f);
    EXPECT_EQ(Files(), 1);
    EXPECT_EQ(Corner(first.Rasterize(16, 16)).b, 1.0f) << "the stored pixels read back";
    PlantRed();
    EXPECT_EQ(Files(), 1) << "the same key, the same file";
    const eng::SvgImage again("blue.svg", kBlue); // the next run's picture
    EXPECT_EQ(Corner(again.Rasterize(16, 16)).r, 1.0f) << "read from the cache, not rasterised";
}

TEST_F(PictureCacheTest, WhatDiffersFromTheStoredPictureIsRasterised) {
    PlantRed();
    std::string green = kBlue;
    green.replace(green.find("#0000ff"), 7, "#00ff00");
    const eng::SvgImage edited("blue.svg", green);
    EXPECT_EQ(Corner(edited.Rasterize(16, 16)).g, 1.0f) << "an edited picture";
    const eng::SvgImage blue("blue.svg", kBlue);
    EXPECT_EQ(Corner(blue.Rasterize(16, 17)).b, 1.0f) << "another size";
    EXPECT_EQ(Corner(blue.RasterizeTurned(16, 16, 0, true, false, 16, 16)).b, 1.0f) << "mirrored";
    EXPECT_EQ(Corner(blue.Rasterize(16, 16)).r, 1.0f) << "the stored one still reads back";
}

TEST_F(PictureCacheTest, ABrokenFileIsRemovedAndThePictureRasterised) {
    PlantRed();
    for (const auto& e : std::filesystem::directory_iterator(dir.Path() / "pictures")) {
        const auto size = std::filesystem::file_size(e.path());
        std::filesystem::resize_file(e.path(), size - 10); // cut short, as by a full disk
    }
    const eng::SvgImage blue("blue.svg", kBlue);
    EXPECT_EQ(Corner(blue.Rasterize(16, 16)).b, 1.0f);
    EXPECT_EQ(Files(), 1) << "stored again whole";
    EXPECT_EQ(Corner(blue.Rasterize(16, 16)).b, 1.0f);
}

TEST_F(PictureCacheTest, WithoutAFolderNothingIsKept) {
    eng::PictureCache::Open({});
    const eng::SvgImage blue("blue.svg", kBlue);
    EXPECT_EQ(Corner(blue.Rasterize(16, 16)).b, 1.0f);
    EXPECT_EQ(Files(), 0);
}

} // namespace
