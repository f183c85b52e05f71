#pragma once
// What the interface's language asks of the text stack. The engine has no
// language of its own: the game says which rules break its lines and which
// character a font must draw to be usable for it.
#include <string>

namespace eng {

struct TextLanguage {
    std::string lineBreakLanguage = "en"; // language tag for the line-breaking rules
    std::string fontLanguage = "en";      // what fontconfig is asked to cover ("sans-serif:lang=…")
    char32_t probe = U'A';                // a character every usable face must draw
    std::string name = "Latin";           // for messages: "no font for … text"
    std::string installHint = "pass --font FILE";
};

} // namespace eng
