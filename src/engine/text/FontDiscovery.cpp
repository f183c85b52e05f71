// The back end without fontconfig: the font files of one folder, read by
// SDL_ttf itself. The browser build finds its bundled font this way.
#include "engine/text/FontDiscovery.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/text/Utf8.h"

namespace eng {
namespace {

bool IsFontFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// SDL_ttf counts its users, so this start and stop leave the font library's own alone.
struct TtfSession {
    TtfSession() {
        // A throw here means the destructor does not run, so TTF_Quit is called only after a
        // successful start.
        if (TTF_Init() != 0) throw FontError(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
    ~TtfSession() { TTF_Quit(); }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
};

// The first face of `path` that draws the probe.
std::optional<FontFile> CoveringFace(const std::string& path, const TextLanguage& language) {
    // The face count is known only once a face is open. It starts at 1 so that face 0 is tried;
    // for a collection of three it then rises to 3 and the loop goes on to faces 1 and 2.
    for (long face = 0, faces = 1; face < faces; ++face) {
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 16, face);
        // A file that cannot be opened counts as not covering, so a folder search moves on to the
        // next one.
        if (!font) return std::nullopt;
        faces = std::max(faces, TTF_FontFaces(font));
        const bool covers = TTF_GlyphIsProvided32(font, static_cast<Uint32>(language.probe)) != 0;
        // Read before the font is closed, because the string belongs to the font; it may be null.
        const char* family = TTF_FontFaceFamilyName(font);
        FontFile found{path, static_cast<int>(face), family ? family : ""};
        TTF_CloseFont(font);
        if (covers) return found;
    }
    return std::nullopt;
}

} // namespace

std::string DescribeProbe(char32_t probe) {
    std::string out;
    AppendUtf8(out, probe);
    char code[16];
    // Pads to at least four hex digits: 0x416 gives U+0416, 0x1F600 gives U+1F600.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(probe));
    return out + " (" + code + ")";
}

FontFile FindFontInFolder(const std::string& folder, const TextLanguage& language) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With an error code, a folder that cannot be opened gives an empty loop instead of a
    // filesystem exception, and the check below reports it as a FontError.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && IsFontFile(entry.path())) files.push_back(entry.path());
    if (error) throw FontError("no font folder \"" + folder + "\": " + error.message());
    // Directory order is unspecified; sorting makes the same folder give the same font each time.
    std::sort(files.begin(), files.end());
    const TtfSession ttf;
    for (const auto& file : files)
        if (auto found = CoveringFace(file.string(), language)) return *found;
    // The file count tells an empty folder (0) from fonts that lack the glyph.
    throw FontError("no font in \"" + folder + "\" draws " + language.name + " text (" + std::to_string(files.size()) +
                    " font files, none with a glyph for " + DescribeProbe(language.probe) + ")");
}

#ifdef DK_FONT_FOLDER
FontFile FindFont(const TextLanguage& language, const std::optional<std::string>& overridePath) {
    if (!overridePath) return FindFontInFolder(DK_FONT_FOLDER, language);
    // An override that is missing or lacks the glyph is an error; the folder is not searched
    // instead.
    if (!std::filesystem::is_regular_file(*overridePath)) throw FontError("--font: no file \"" + *overridePath + "\"");
    const TtfSession ttf;
    if (auto found = CoveringFace(*overridePath, language)) return *found;
    throw FontError("--font: \"" + *overridePath + "\" has no face that draws " + language.name + " text (no glyph for " +
                    DescribeProbe(language.probe) + ")");
}
#endif

} // namespace eng
