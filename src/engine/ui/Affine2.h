#pragma once
// A 2D affine map of interface space (canvas units, y up):
//   x' = a·x + c·y + tx,  y' = b·x + d·y + ty.
// Layout composes one per node so that picking needs no trigonometry.
#include <cmath>

#include "engine/core/Math.h"

namespace eng {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate · rotate (degrees, counter-clockwise) · scale.
    static Affine2 TRS(Vec2 translation, float degrees, Vec2 scale) noexcept {
        float cs = 1, sn = 0;
        if (degrees != 0) {
            const float r = degrees * kDegToRad;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }

    Vec2 Apply(Vec2 p) const noexcept { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // `m` applied after `n`.
    friend Affine2 operator*(const Affine2& m, const Affine2& n) noexcept {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }

    // False (and `out` untouched) for a map that squashes space flat, e.g. a zero scale.
    bool Invert(Affine2& out) const noexcept {
        const float det = a * d - b * c;
        if (!(std::fabs(det) > 1e-12f)) return false;
        const float k = 1.0f / det;
        out = {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
        return true;
    }
};

} // namespace eng
