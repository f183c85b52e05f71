// Pictures rasterised in bands come out byte for byte as SDL_image's reader
// draws them in one pass: edges crossing band borders (their fixed-point
// steps), strokes, gradients, see-through shapes (unpremultiplied and
// defringed across the borders), bands of one row, and every shipped picture.
#include <gmock/gmock.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/SvgRaster.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The reference the banded rasteriser is held to. Null when the text cannot be opened or drawn;
// the deleter is not run on null, so callers need only test the result.
Surface OnePass(const std::string& text, int w, int h) {
    // SDL reads straight from the string's memory without copying it, so `text` must stay
    // unchanged until the stream is closed below.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    Surface surface{rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr, SDL_FreeSurface};
    if (rw) SDL_RWclose(rw); // the reader leaves it open
    return surface;
}

// Empty when the pixels match, else where they first differ.
std::string Difference(const SDL_Surface& expected, const SDL_Surface& actual) {
    // Comes before the loop because both surfaces are indexed with the expected one's width and
    // height; a smaller `actual` would be read past its end.
    if (expected.w != actual.w || expected.h != actual.h || expected.format->format != actual.format->format)
        return "size or format differs";
    for (int y = 0; y < expected.h; ++y) {
        // Pitch is in bytes and may include padding, so each surface uses its own, divided by 4 to
        // step in pixels. At 163 pixels without padding the pitch is 652, and row 2 starts at 1304
        // / 4 = 326.
        const auto* a = static_cast<const Uint32*>(expected.pixels) + y * expected.pitch / 4;
        const auto* b = static_cast<const Uint32*>(actual.pixels) + y * actual.pitch / 4;
        for (int x = 0; x < expected.w; ++x)
            if (a[x] != b[x]) {
                std::ostringstream out;
                // The coordinates go out before std::hex is set, so they read as decimal and only
                // the pixel values as hex.
                out << "pixel " << x << "," << y << ": " << std::hex << b[x] << " instead of " << a[x];
                return out.str();
            }
    }
    // Callers compare with "" and not with a bool, so a failed check prints the pixel that
    // differs.
    return "";
}

// Each band count against one pass, in SDL_image's layout and in the textures'.
void ExpectSameInBands(const std::string& text, int w, int h) {
    const Surface whole = OnePass(text, w, h);
    // Ends only this function, not the test that called it, so the remaining pictures are still
    // compared.
    ASSERT_NE(whole, nullptr) << IMG_GetError();
    // Converted from the one-pass surface, so the Argb output must equal SDL's own conversion as
    // well as the drawing itself.
    const Surface wholeArgb(SDL_ConvertSurfaceFormat(whole.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    // A height of 97, as in the slanted-edge case, divides evenly by none of the counts above 1,
    // so bands of unequal height are covered too.
    for (int bands : {1, 2, 3, 7, 8, 33}) { // 33: bands of one row where the picture is shorter
        SCOPED_TRACE("bands " + std::to_string(bands));
        const Surface rgba(eng::RasterizeSvg(text, w, h, eng::SvgPixels::Rgba, bands), SDL_FreeSurface);
        const Surface argb(eng::RasterizeSvg(text, w, h, eng::SvgPixels::Argb, bands), SDL_FreeSurface);
        ASSERT_NE(rgba, nullptr);
        ASSERT_NE(argb, nullptr);
        EXPECT_EQ(Difference(*whole, *rgba), "");
        EXPECT_EQ(Difference(*wholeArgb, *argb), "");
    }
}

TEST(SvgRasterTest, BandsDrawWhatOnePassDraws) {
    // `w` and `h` are the pixels to draw, chosen apart from the picture's own size: 100 units
    // across 163 pixels is a scale of 1.63, which puts edges between pixels. The gradient text
    // needs the raw string delimiter svg because url(#l) followed by a quote would end a plain
    // one.
    const struct {
        const char* what;
        std::string text;
        int w, h;
    } cases[] = {
        {"long slanted edges across every band",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><path d="M3 0 L97 100 L40 100 L1 7 Z" fill="#c83"/>
            <path d="M99 1 L2 98" stroke="#123" stroke-width="1.5"/></svg>)",
         163, 97},
        {"curves, joins and caps",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 48"><path d="M4 40 Q32 -20 60 40 T4 30" fill="none"
            stroke="#3a2a22" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"/>
            <circle cx="30" cy="24" r="17" fill="#fff2a8" stroke="#000" stroke-width="2" stroke-dasharray="4 2"/></svg>)",
         128, 96},
        {"gradients and an even-odd fill",
         R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><defs><linearGradient id="l" x1="0" y1="0" x2="0" y2="1">
            <stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f" stop-opacity="0.2"/></linearGradient>
            <radialGradient id="r"><stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#0f0" stop-opacity="0"/>
            </radialGradient></defs><rect width="40" height="40" fill="url(#l)"/>
            <path d="M5 5 H35 V35 H5 Z M12 12 H28 V28 H12 Z" fill="url(#r)" fill-rule="evenodd"/></svg>)svg",
         77, 61},
        {"see-through shapes on a clear ground",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20"><ellipse cx="15" cy="10" rx="13" ry="7" fill="#48c"
            opacity="0.45"/><rect x="2.3" y="9.7" width="25" height="0.6" fill="#f80" fill-opacity="0.7"/></svg>)",
         45, 30},
        {"one row", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="1"><rect width="5" height="1" fill="#fff"/></svg>)",
         10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameInBands(c.text, c.w, c.h);
    }
}

TEST(SvgRasterTest, ShippedPicturesDrawWhatOnePassDraws) {
    const auto read = [](const std::filesystem::path& file) {
        // Binary mode keeps line endings as they are on disk, so both rasterisers get the file's
        // exact bytes.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::filesystem::path sprites = std::filesystem::path(DK_SOURCE_ASSET_DIR) / "Sprites";
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DK_SOURCE_ASSET_DIR)) {
        // The comparison is case-sensitive: a file ending in .SVG would be passed over.
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().string());
        // A small size keeps this affordable: each picture is drawn 13 times, once in one pass and
        // then in two layouts for each of six band counts.
        ExpectSameInBands(read(entry.path()), 160, 90);
        ++pictures;
    }
    // Without this, a folder with no pictures would pass with nothing compared.
    EXPECT_GT(pictures, 0);
    // The title's full-screen layers at the size the start-up draws them.
    for (const char* file : {"loadingNightSky.svg", "loadingNightForward.svg"}) {
        SCOPED_TRACE(file);
        // A missing file is read as an empty string, which OnePass cannot open, so a renamed layer
        // fails here and is not skipped.
        ExpectSameInBands(read(sprites / file), 1280, 720);
    }
}

TEST(SvgRasterTest, TextWithoutAPictureIsRefusedWithAReason) {
    for (const char* text : {"", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "not a picture"}) {
        SCOPED_TRACE(text);
        // SDL keeps its last error until it is replaced or cleared, so a message left by the
        // previous text could otherwise satisfy the check below.
        SDL_ClearError();
        EXPECT_EQ(eng::RasterizeSvg(text, 16, 16), nullptr);
        EXPECT_THAT(SDL_GetError(), testing::HasSubstr("no picture with a size"));
    }
}

} // namespace
