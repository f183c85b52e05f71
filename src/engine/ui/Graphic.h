#pragma once
// Base of everything an interface node draws (images, labels). The colour is
// the graphic's own; the render tint multiplies it (alpha included) and can
// cross-fade on its own clock, which is what button transitions and tint
// transitions animate, so they never overwrite the colour a window set.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiFrame.h"

namespace eng {

class Graphic : public UiComponent {
public:
    Color4 GetColor() const noexcept { return color_; }
    void SetColor(Color4 c) noexcept { color_ = c; }
    // Pointer target: the event system can hit this graphic.
    bool RaycastTarget() const noexcept { return raycastTarget_; }
    void SetRaycastTarget(bool on) noexcept;

    // The tint now (a running cross-fade is evaluated at the current time).
    Color4 RenderTint() const;
    // Sets the tint at once and stops a running cross-fade.
    void SetRenderTint(Color4 tint);
    // Fades the tint to `target` over `duration` seconds of game time, or of
    // real time with `ignoreTimeScale`; 0 s sets it at once. Without
    // `useAlpha` the tint keeps its alpha.
    void CrossFadeColor(Color4 target, float duration, bool ignoreTimeScale, bool useAlpha = true);

    // Colour × tint, with the groups' alpha applied.
    Color4 DrawColor(float groupAlpha) const;

    // Appends this graphic's items for one layout frame.
    virtual void Collect(DrawList& out, const GraphicContext& ctx) = 0;

protected:
    Graphic() : UiComponent(UiRole::Graphic) {}

    Color4 color_{1, 1, 1, 1};
    bool raycastTarget_ = true;

private:
    double Now(bool unscaled) const;

    Color4 tintFrom_{1, 1, 1, 1};
    Color4 tintTo_{1, 1, 1, 1};
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeUnscaled_ = false;
};

} // namespace eng
