#pragma once
// The little UTF-8 the tables need: texts are Chinese, and "blank" must
// include the ideographic space.
#include <cstddef>
#include <string_view>

namespace cfg {

// Length in bytes of the code point that starts `text` (1 for a broken
// sequence, so callers always advance); 0 for empty text.
std::size_t CodePointLength(std::string_view text) noexcept;

// True when the text is empty or only Unicode white space.
bool IsBlank(std::string_view text) noexcept;

} // namespace cfg
