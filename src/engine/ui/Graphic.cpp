/*
 * Works out the tint from stored end colours and a start time whenever it is asked for, so a fade
 * needs no update per frame, and multiplies the result into the graphic's own colour for drawing.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace eng {

double Graphic::Now(bool unscaled) const {
    const Time& t = Clock();
    return unscaled ? t.UnscaledTimeSinceStart() : t.TimeSinceStart();
}

void Graphic::SetRaycastTarget(bool on) noexcept {
    if (on == raycastTarget_) return;
    raycastTarget_ = on;
    MarkCanvasDirty(*this);
}

Color4 Graphic::RenderTint() const {
    if (fadeDuration_ <= 0) return tintTo_;
    const double t = (Now(fadeUnscaled_) - fadeStart_) / fadeDuration_;
    if (t >= 1) return tintTo_;
    return Lerp(tintFrom_, tintTo_, static_cast<float>(std::max(0.0, t)));
}

void Graphic::SetRenderTint(Color4 tint) {
    tintFrom_ = tintTo_ = tint;
    fadeDuration_ = 0;
}

void Graphic::CrossFadeColor(Color4 target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Read before the fade fields change, so a fade that interrupts another starts from the tint
    // now showing, without a jump.
    const Color4 now = RenderTint();
    if (!useAlpha) target.a = now.a;
    // Written as a negated test so that NaN also sets the tint at once.
    if (!(duration > 0) || !std::isfinite(duration)) {
        SetRenderTint(target);
        return;
    }
    tintFrom_ = now;
    tintTo_ = target;
    fadeStart_ = Now(ignoreTimeScale);
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
}

Color4 Graphic::DrawColor(float groupAlpha) const {
    const Color4 t = RenderTint();
    return {color_.r * t.r, color_.g * t.g, color_.b * t.b, color_.a * t.a * groupAlpha};
}

} // namespace eng
