// The desktop back end of the font discovery: fontconfig knows the installed fonts.
#include "engine/text/FontDiscovery.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <memory>

namespace eng {
namespace {

// Frees the pattern on every way out of a scope, including the throws below.
struct PatternDeleter {
    void operator()(FcPattern* p) const noexcept { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const noexcept { FcFontSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

// The charset fetched here still belongs to the pattern, so it is not freed. A pattern without one
// counts as not covering.
bool CoversProbe(FcPattern* p, const TextLanguage& language) {
    FcCharSet* chars = nullptr;
    return FcPatternGetCharSet(p, FC_CHARSET, 0, &chars) == FcResultMatch &&
           FcCharSetHasChar(chars, static_cast<FcChar32>(language.probe));
}

// Asks for an exact match: a face listed for the same language in a different territory is refused
// here, though FromFile can still take it as a covering face.
bool IsForLanguage(FcPattern* p, const TextLanguage& language) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(p, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(language.fontLanguage.c_str())) == FcLangEqual;
}

// Copies the strings, since they belong to the pattern and vanish with it. A property the pattern
// lacks leaves the default, such as face 0.
FontFile Describe(FcPattern* p) {
    FontFile f;
    FcChar8* file = nullptr;
    if (FcPatternGetString(p, FC_FILE, 0, &file) == FcResultMatch) f.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(p, FC_INDEX, 0, &index) == FcResultMatch) f.faceIndex = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(p, FC_FAMILY, 0, &family) == FcResultMatch) f.family = reinterpret_cast<const char*>(family);
    return f;
}

// Tries the faces in index order: the first that covers the probe and is listed for the language
// wins at once, otherwise the first that merely covers it. If face 0 only covers and face 2 does
// both, the result is face 2; without such a face it is face 0.
FontFile FromFile(const std::string& path, const TextLanguage& language) {
    if (!std::filesystem::is_regular_file(path)) throw FontError("--font: no file \"" + path + "\"");
    int count = 0;
    Pattern first(FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count));
    if (!first) throw FontError("--font: \"" + path + "\" is not a font file fontconfig can read");
    std::optional<FontFile> covering;
    for (int id = 0; id < count; ++id) {
        // Face 0 was already read to learn the count, so its pattern moves into the loop instead
        // of being queried twice. A later face that cannot be read is null and is skipped.
        Pattern face(id == 0 ? first.release()
                             : FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), id, nullptr, &count));
        if (!face || !CoversProbe(face.get(), language)) continue;
        FontFile f = Describe(face.get());
        f.path = path;
        f.faceIndex = id;
        if (IsForLanguage(face.get(), language)) return f;
        if (!covering) covering = f;
    }
    if (covering) return *covering;
    throw FontError("--font: \"" + path + "\" has no face that draws " + language.name + " text (no glyph for " +
                    DescribeProbe(language.probe) + ")");
}

FontFile FromFontconfig(const TextLanguage& language) {
    const std::string query = "sans-serif:lang=" + language.fontLanguage;
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str())));
    // Both substitutions must come before matching: they add the configuration's rules and the
    // default values that FcFontMatch and FcFontSort expect in a pattern.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (match && CoversProbe(match.get(), language)) return Describe(match.get());
    // The best match can be a font of another script; any installed font that covers the probe will do.
    const std::string matched = match ? Describe(match.get()).path : std::string("nothing");
    // FcFalse turns trimming off, so fonts that add no new characters to the earlier ones stay in
    // the list and are tried too.
    FontSet sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (sorted)
        for (int i = 0; i < sorted->nfont; ++i) {
            // The sorted fonts belong to the set; this builds a separate pattern from query and
            // font, which candidate owns and frees on each turn.
            Pattern candidate(FcFontRenderPrepare(nullptr, pattern.get(), sorted->fonts[i]));
            if (candidate && CoversProbe(candidate.get(), language)) return Describe(candidate.get());
        }
    throw FontError("no font for " + language.name + " text: fontconfig matched " + matched + " for \"" + query +
                    "\", which has no glyph for " + DescribeProbe(language.probe) + ", and no other font has; " +
                    language.installHint);
}

} // namespace

FontFile FindFont(const TextLanguage& language, const std::optional<std::string>& overridePath) {
    if (!FcInit()) throw FontError("fontconfig cannot start; " + language.installHint);
    // fontconfig keeps its configuration until told to let go; at exit it is.
    static std::once_flag releaseAtExit;
    // FcInit is called on every search, but the matching FcFini is registered for exit just once.
    std::call_once(releaseAtExit, [] { std::atexit([] { FcFini(); }); });
    return overridePath ? FromFile(*overridePath, language) : FromFontconfig(language);
}

} // namespace eng
