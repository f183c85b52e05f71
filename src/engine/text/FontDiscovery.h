#pragma once
// Finding the interface font. All player-facing text is Chinese, so the font
// must cover it: fontconfig's best "sans-serif:lang=zh-cn", checked to draw
// 中 (U+4E2D), with the face index it names (a .ttc holds several faces, and
// in some the first face is Japanese).
#include <optional>
#include <string>

#include "engine/Errors.h"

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
// fontconfig reports for Simplified Chinese, else its first face covering 中.
// Without: fontconfig's match. Throws FontError saying what was tried.
FontFile FindChineseFont(const std::optional<std::string>& overridePath);

} // namespace eng
