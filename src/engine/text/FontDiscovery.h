#pragma once
// Finding the interface font for the game's language. On the desktop:
// fontconfig's best "sans-serif:lang=<fontLanguage>", checked to draw the
// language's probe character, with the face index it names (a .ttc holds
// several faces, and in some the first face is for another language). Where
// there is no fontconfig (the browser): the font files of one folder.
#include <optional>
#include <string>

#include "engine/Errors.h"
#include "engine/text/TextLanguage.h"

namespace eng {

class FontError : public EngineError {
public:
    using EngineError::EngineError;
};

struct FontFile {
    std::string path;
    int faceIndex = 0;
    std::string family;
};

// With `overridePath` (the --font option): the face of that file that
// fontconfig reports for the language, else its first face covering the probe.
// Without: fontconfig's match, or in a build without fontconfig the folder
// DK_FONT_FOLDER's. Throws FontError saying what was tried.
FontFile FindFont(const TextLanguage& language, const std::optional<std::string>& overridePath);

// The first face covering the probe among the .ttf, .otf and .ttc files of
// `folder`, in name order. Throws FontError when none does.
FontFile FindFontInFolder(const std::string& folder, const TextLanguage& language);

// "A (U+0041)": the probe as text and code, for messages.
std::string DescribeProbe(char32_t probe);

} // namespace eng
