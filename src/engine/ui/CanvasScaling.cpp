/*
 * Turns an output size and a reference size into one scale, centre and canvas size, then maps the
 * canvas's corners back to whole output pixels.
 */
#include "engine/ui/CanvasScaling.h"

#include <algorithm>
#include <cmath>

namespace eng {

RectI CanvasMetrics::ScreenArea() const noexcept {
    const Vec2 topLeft = ToScreen({-size.x * 0.5f, size.y * 0.5f});
    const Vec2 bottomRight = ToScreen({size.x * 0.5f, -size.y * 0.5f});
    const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    // The size is the difference of two rounded edges: 0.4 to 2.6 becomes 0 to 3, so 3, where
    // rounding 2.2 would give 2.
    return {x0, y0, static_cast<int>(std::lround(bottomRight.x)) - x0, static_cast<int>(std::lround(bottomRight.y)) - y0};
}

CanvasMetrics FitCanvas(ScreenSize screen, Vec2 reference, CanvasFit fit) noexcept {
    // At least 1, so the scale stays above zero for ToCanvas to divide by.
    const float w = static_cast<float>(std::max(1, screen.width)), h = static_cast<float>(std::max(1, screen.height));
    CanvasMetrics m;
    m.reference = reference;
    m.scale = std::min(w / reference.x, h / reference.y);
    // Exact halves, not whole pixels: the canvas edges then meet the screen edges.
    m.centre = {w * 0.5f, h * 0.5f};
    m.letterboxed = fit == CanvasFit::Letterbox;
    // For 1000×500 on 400×400 the scale is min(2.5, 1.25) = 1.25, so Expand gives 800×400 units.
    m.size = m.letterboxed ? reference : Vec2{w / m.scale, h / m.scale};
    return m;
}

} // namespace eng
