// Sprite atlases: the scale rule, lookups by name, and broken atlas files.
#include <gmock/gmock.h>

#include <functional>

#include "engine/Errors.h"
#include <SDL.h>

#include "engine/render/Graphics.h"
#include "engine/render/SvgImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/serial/SceneLoader.h"
#include "support/EngineFixture.h"

namespace {

using testing::HasSubstr;

// Drawn 32 by 32, which the "wide border" case counts on: its two borders of 20 make 40, more than
// the picture is wide. At the pixelsPerUnit of 32 used in these atlases the square is small enough
// to write into a fresh folder for every case.
constexpr const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32"><rect width="32" height="32" fill="#ff0000"/></svg>)";

// Tests that never call Boot read the sprites the fixture's engine finds by itself; the ones that
// need files of their own write them first and then call Boot with that folder.
class SpriteAtlasTest : public dktest::EngineTest {
protected:
    // Asked through E() on each call and not kept, because BrokenAtlasFilesNameTheFileAndThePlace
    // calls Boot again for every case.
    eng::SpriteAtlases& Atlases() { return E().Gfx().Atlases(); }
    // For tests that need one set of files. The broken-atlas test makes its own folder per case
    // instead, so that no file of one case is there for the next.
    dktest::TempDir dir;
};

TEST(SvgImageTest, TheSizeComesFromTheRootElementNotFromCommentsOrText) {
    // Closes the root element, so a case supplies only what comes before it: the opening tag and
    // whatever is meant to mislead the search for it.
    const std::string body = R"(<rect width="8" height="4" fill="#ff0000"/></svg>)";
    // A null `problem` marks a text that must load with `size`; otherwise the constructor must
    // throw and `size` is not looked at.
    struct Case {
        std::string text;
        eng::Vec2 size;      // when it loads
        const char* problem; // when it does not
        // Left null where the case makes no claim about the place of the error.
        const char* where = nullptr;
    } cases[] = {
        {"<!-- <svg width=\"99\" height=\"99\"> -->\n<svg width=\"8\" height=\"4\">" + body, {8, 4}, nullptr},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"<svg width='1'>\">]><svg viewBox=\"0 0 6 3\">" + body,
         {6, 3}, nullptr},
        {R"(<svg data-note="a > b" width="5" height="5">)" + body, {5, 5}, nullptr},
        {"<!-- <svg width=\"8\" height=\"4\">" + body + " -->", {}, "no root element"},
        {"<html><svg width=\"8\" height=\"4\">" + body + "</html>", {}, "the root element is <html>, not <svg>"},
        {"<svgx width=\"8\" height=\"4\">" + body, {}, "the root element is <svgx>"},
        {"not a picture <svg width=\"8\" height=\"4\">" + body, {}, "no root element"},
        {"<svg width=\"8\" height=\"4\">\n<g " + std::string(1, '\0') + " />" + body, {}, "a NUL byte", "line 2"},
        // Any <svg> tag the rasteriser reads inside the picture replaces its size;
        // an empty one left it unsized, and leaked.
        {"<svg viewBox=\"0 0 2 2\">\n<g>\n<svg width=\"\" viewBox=\"\"/></g>" + body, {}, "an <svg> tag inside", "line 3"},
        {"<svg width=\"8\" height=\"4\">\n<!-- a > b\n<svg width=\"0\"> -->" + body, {}, "an <svg> tag inside", "line 3"},
        {"<svg width=\"8\" height=\"4\"><\fsvg\vheight=\"-1\">" + body, {}, "an <svg> tag inside", "line 1"},
        {"<svg width=\"8\" height=\"4\"><!-- from <svg> art --><svgx/><svg/>" + body, {8, 4}, nullptr},
        {"<svg viewBox=\"0 0 6666666666666 96\">" + body, {}, "at most 16384 on a side"},
        {"<svg width=\"8\" height=\"4\" viewBox=\"0<!y 0 32\">" + body, {}, "\"viewBox\" contains '<'"},
        {"<svg width=\"8\" height=\"4\">" + [] {
             std::string many;
             // Adds exactly the limit in empty groups. The rect in `body` comes on top of them, so
             // the count passes the limit whether or not the root is counted too.
             for (std::size_t i = 0; i < eng::SvgImage::kMaxElements; ++i) many += "<g/>";
             return many;
         }() + body,
         {}, "elements; at most 20000 are drawn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.problem) {
            const eng::SvgImage image("Sprites/a.svg", c.text);
            EXPECT_EQ(image.NaturalSize(), c.size);
            // Asks for 16 by 8 whatever the natural size is: the 5 by 5 picture must also come out
            // 16 wide, so the result follows the request and not the file.
            SDL_Surface* drawn = image.Rasterize(16, 8);
            ASSERT_NE(drawn, nullptr);
            EXPECT_EQ(drawn->w, 16);
            // Rasterize hands the surface over to its caller, so each one has to be freed here.
            SDL_FreeSurface(drawn);
            continue;
        }
        try {
            eng::SvgImage image("Sprites/a.svg", c.text);
            // ADD_FAILURE notes the failure and carries on, so one text that wrongly loads does
            // not hide the results of the cases after it.
            ADD_FAILURE() << "loaded";
        } catch (const eng::AssetError& e) {
            EXPECT_EQ(e.File(), "Sprites/a.svg");
            EXPECT_THAT(e.Problem(), HasSubstr(c.problem));
            if (c.where) {
                EXPECT_EQ(e.Where(), c.where);
            }
        }
    }
}

TEST_F(SpriteAtlasTest, TilesAreOneCellAndCharactersKeepTheirScale) {
    struct Case {
        const char* sprite;
        float width, height;
    };
    // The button, 1.5 by 0.75, is the one entry that is not square, so it is the one that would
    // show width and height swapped.
    const Case cases[] = {{"tileGrass", 1, 1}, {"markerMove", 1, 1}, {"heroKnight", 1.5f, 1.5f},
                          {"enemyDragon", 3, 3}, {"itemMeat", 1, 1}, {"button", 1.5f, 0.75f}};
    for (const auto& c : cases) {
        const eng::Sprite& s = Atlases().GetSprite("SpriteAtlas", c.sprite);
        EXPECT_EQ(s.WorldSize(), (eng::Vec2{c.width, c.height})) << c.sprite;
    }
    const eng::Sprite& panel = Atlases().GetSprite("SpriteAtlas", "panel");
    EXPECT_EQ(panel.Border(), (eng::Edges{24, 24, 24, 24}));
    // The pivot is a fraction of the sprite and not a pixel position: half way across and a tenth
    // of the height.
    EXPECT_EQ(Atlases().GetSprite("SpriteAtlas", "heroKnight").Pivot(), (eng::Vec2{0.5f, 0.1f}));
}

TEST_F(SpriteAtlasTest, AnUnknownSpriteNamesTheAtlasAndTheSprite) {
    try {
        // The first Get must succeed and the second throw; the file checked below is the atlas's
        // JSON, since the missing name belongs to no picture.
        Atlases().Get("SpriteAtlas").Get("heroNobody");
        // FAIL leaves the test by returning, not by throwing, so the handler below cannot swallow
        // it.
        FAIL() << "found";
    } catch (const eng::AssetError& e) {
        EXPECT_EQ(e.File(), "Sprites/SpriteAtlas.json");
        EXPECT_THAT(e.Problem(), HasSubstr("atlas \"SpriteAtlas\" has no sprite \"heroNobody\""));
    }
    EXPECT_THROW(Atlases().Get("NoSuchAtlas"), eng::AssetError);
}

TEST_F(SpriteAtlasTest, BrokenAtlasFilesNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::string atlas;
        // Runs after the atlas and sq.svg are written and before Boot, so a case can add the
        // picture it needs.
        std::function<void(dktest::TempDir&)> extra;
        // `pointer` is a JSON pointer into the atlas, counting from 0: "/sprites/1/name" is the
        // name of the second sprite. It is empty when the fault lies in a picture, and also for
        // the missing pixelsPerUnit, which has no place of its own to point at.
        std::string file, pointer, message;
    };
    // The loop calls `extra` for every case, and calling an empty std::function throws
    // std::bad_function_call; cases with nothing to add pass this instead.
    const auto noExtra = [](dktest::TempDir&) {};
    // The file is called Test because the atlas is asked for by that name; the "wrong name" case
    // keeps the file and changes only the name inside it.
    const std::string atlasFile = "Sprites/Test.json";
    const Case cases[] = {
        {"missing SVG", R"({"name": "Test", "pixelsPerUnit": 32, "sprites": [{"name": "a", "file": "gone.svg"}]})", noExtra,
         "Sprites/gone.svg", "", "not found"},
        {"not an SVG", R"({"name": "Test", "pixelsPerUnit": 32, "sprites": [{"name": "a", "file": "bad.svg"}]})",
         [](dktest::TempDir& d) { d.Write("Sprites/bad.svg", "\x89PNG not really"); }, "Sprites/bad.svg", "",
         "not an SVG file"},
        {"SVG without a size", R"({"name": "Test", "pixelsPerUnit": 32, "sprites": [{"name": "a", "file": "nosize.svg"}]})",
         [](dktest::TempDir& d) { d.Write("Sprites/nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>"); },
         "Sprites/nosize.svg", "", "no usable width and height"},
        {"PNG sprite", R"({"name": "Test", "pixelsPerUnit": 32, "sprites": [{"name": "a", "file": "a.png"}]})", noExtra,
         atlasFile, "/sprites/0/file", "not an .svg file"},
        {"twice", R"({"name": "Test", "pixelsPerUnit": 32, "sprites": [{"name": "a", "file": "sq.svg"}, {"name": "a", "file": "sq.svg"}]})",
         noExtra, atlasFile, "/sprites/1/name", "listed twice"},
        {"wide border", R"({"name": "Test", "pixelsPerUnit": 32, "sprites": [{"name": "a", "file": "sq.svg", "border": [20, 0, 20, 0]}]})",
         noExtra, atlasFile, "/sprites/0/border", "wider than the picture (32 x 32)"},
        {"no scale", R"({"name": "Test", "sprites": []})", noExtra, atlasFile, "", "pixelsPerUnit"},
        {"unknown key", R"({"name": "Test", "pixelsPerUnit": 32, "sprites": [{"name": "a", "file": "sq.svg", "pivto": [0, 0]}]})",
         noExtra, atlasFile, "/sprites/0/pivto", "unknown key"},
        {"wrong name", R"({"name": "Other", "pixelsPerUnit": 32, "sprites": []})", noExtra, atlasFile, "/name",
         "is named \"Other\""},
        {"outside the assets", R"({"name": "Test", "pixelsPerUnit": 32, "sprites": [{"name": "a", "file": "../../x.svg"}]})",
         noExtra, atlasFile, "/sprites/0/file", "outside the assets folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each case, and filled completely before Boot is given its path.
        dktest::TempDir d;
        d.Write(atlasFile, c.atlas);
        d.Write("Sprites/sq.svg", kSquare);
        c.extra(d);
        Boot({d.Path()});
        try {
            // No sprite is asked for, yet a missing or unreadable picture must already be
            // reported: loading an atlas checks every picture it lists.
            Atlases().Get("Test");
            ADD_FAILURE() << "loaded";
        } catch (const eng::AssetError& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.Where(), c.pointer);
            EXPECT_THAT(e.Problem(), HasSubstr(c.message));
        }
    }
}

TEST_F(SpriteAtlasTest, SceneFilesResolveSpritesWhenRead) {
    dir.Write("Sprites/Test.json", R"({"name": "Test", "pixelsPerUnit": 32, "sprites": [{"name": "sq", "file": "sq.svg"}]})");
    dir.Write("Sprites/sq.svg", kSquare);
    // The two ways to name a sprite: a plain string, looked up in "SpriteAtlas", and an object
    // that names its atlas.
    dir.Write("Scenes/Good.json", R"({"nodes": [
        {"name": "A", "components": [{"type": "SpriteRenderer", "Sprite": "heroMage", "FlipX": true, "SortingOrder": 3}]},
        {"name": "B", "components": [{"type": "SpriteRenderer", "Sprite": {"Atlas": "Test", "Name": "sq"}, "Color": "#ff000080"}]}]})");
    dir.Write("Scenes/Bad.json", R"({"nodes": [{"name": "A", "components": [{"type": "SpriteRenderer", "Sprite": "heroNobody"}]}]})");
    // The folder holds no SpriteAtlas.json, yet heroMage must resolve, so the folder given to Boot
    // adds to the usual assets and does not replace them.
    Boot({dir.Path()});
    auto scene = E().Loader().BuildScene("Good");
    // Roots keep the order of the file, so 0 is node A and 1 is node B. The references stay good
    // only as long as `scene` lives.
    const auto& a = scene->Roots()[0]->RequireComponent<eng::SpriteRenderer>();
    EXPECT_EQ(a.GetSprite()->Name(), "heroMage");
    EXPECT_TRUE(a.FlipX());
    EXPECT_EQ(a.SortingOrder(), 3);
    const auto& b = scene->Roots()[1]->RequireComponent<eng::SpriteRenderer>();
    EXPECT_EQ(b.GetSprite()->AtlasName(), "Test");
    // The last two digits of #ff000080 are alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence
    // the tolerance.
    EXPECT_NEAR(b.GetColor().a, 0.5f, 0.01f);
    try {
        E().Loader().BuildScene("Bad");
        FAIL() << "loaded";
    } catch (const eng::AssetError& e) {
        // Unlike a direct lookup, which blames the atlas file, the loader reports the scene file
        // and the property that holds the bad name, while the text still names atlas and sprite.
        EXPECT_EQ(e.File(), "Scenes/Bad.json");
        EXPECT_EQ(e.Where(), "/nodes/0/components/0/Sprite");
        EXPECT_THAT(e.Problem(), HasSubstr("atlas \"SpriteAtlas\" has no sprite \"heroNobody\""));
    }
}

} // namespace
