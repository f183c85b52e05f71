#pragma once
// PNG encoding of 8-bit RGB pixels, at a fast deflate level: a screenshot is
// written while the game waits, and the level of a general-purpose encoder
// costs several times the time for a tenth smaller files.
#include <cstdint>
#include <string>

namespace eng {

// `rows` holds `height` rows of `width` RGB triples, `pitch` bytes apart.
// Returns the whole file; throws EngineError when deflate fails.
std::string EncodePngRgb(const std::uint8_t* rows, int width, int height, int pitch);

} // namespace eng
