#pragma once
// Size of the drawing surface in output pixels (never the window size: on
// HiDPI screens the two differ).
namespace eng {

struct ScreenSize {
    int width = 1280;
    int height = 720;
    friend constexpr bool operator==(ScreenSize, ScreenSize) = default;
};

} // namespace eng
