#pragma once
// The choices the engine leaves to the game, made in one place and handed to
// the engine at start-up: every player-facing text is Simplified Chinese, and
// the interface is laid out for a 640x360 landscape touch screen.
#include "engine/Engine.h"

namespace dk {

eng::TextLanguage InterfaceLanguage();
inline constexpr eng::Vec2 kCanvasReference{640, 360};
// 7 mm on a 6.5-inch 2400x1080 phone (3 pixels a unit, about 16 pixels a millimetre):
// the least a finger hits reliably. Smaller art keeps its size; its hit area grows.
inline constexpr float kMinTouchTarget = 38;

// Fills in the game's choices in the engine's options.
void ApplyGamePolicy(eng::EngineOptions& options);

} // namespace dk
