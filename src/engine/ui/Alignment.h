#pragma once
// Where content sits inside a rect: text in a label, cells in a grid.
#include "engine/serial/EnumField.h"

namespace eng {

enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0 left, 0.5 centre, 1 right.
inline constexpr float HorizontalFraction(Alignment a) noexcept { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 bottom, 0.5 middle, 1 top.
inline constexpr float VerticalFraction(Alignment a) noexcept { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

template <>
struct EnumNames<Alignment> {
    static constexpr const char* kKind = "alignment";
    static constexpr std::array<std::pair<std::string_view, Alignment>, 9> kValues{{
        {"UpperLeft", Alignment::UpperLeft},   {"UpperCenter", Alignment::UpperCenter},   {"UpperRight", Alignment::UpperRight},
        {"MiddleLeft", Alignment::MiddleLeft}, {"MiddleCenter", Alignment::MiddleCenter}, {"MiddleRight", Alignment::MiddleRight},
        {"LowerLeft", Alignment::LowerLeft},   {"LowerCenter", Alignment::LowerCenter},   {"LowerRight", Alignment::LowerRight},
    }};
};

} // namespace eng
