#pragma once
// Easing curves by their standard names. Every curve maps 0 to 0 and 1 to 1
// exactly, so a finished tween lands on its end value.
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The house default for every tween that does not name its easing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t; t is clamped to [0, 1]. Back and
// elastic curves overshoot between the ends.
float EaseValue(Ease ease, float t) noexcept;

// "OutQuad" and friends, as written in scene files.
std::string_view EaseName(Ease ease) noexcept;
std::optional<Ease> FindEase(std::string_view name) noexcept;
// As FindEase, but an unknown name raises EngineError listing the known ones.
Ease EaseFromName(std::string_view name);

} // namespace eng
