/*
 * Puts the game's text language, canvas size and smallest touch target into the engine's options,
 * overwriting those three and leaving the caller's other options as they were.
 */
#include "app/GamePolicy.h"

namespace dk {

eng::TextLanguage InterfaceLanguage() {
    eng::TextLanguage language;
    language.lineBreakLanguage = "zh";
    language.fontLanguage = "zh-cn";
    language.probe = U'中';
    language.name = "Chinese";
    language.installHint = "install fonts-wqy-microhei (or fonts-noto-cjk) or pass --font FILE";
    return language;
}

void ApplyGamePolicy(eng::EngineOptions& options) {
    options.textLanguage = InterfaceLanguage();
    options.canvasReference = kCanvasReference;
    options.minTouchTarget = kMinTouchTarget;
}

} // namespace dk
