#pragma once
// An interface image: an atlas sprite stretched over the node's rect (a
// sprite with a 9-slice border keeps its corners and stretches the middle),
// or a plain colour rectangle without a sprite. One sprite pixel is one
// canvas unit at native size; the renderer rasterises the SVG at the
// physical size it is drawn (a 9-slice sprite at the scale of its border).
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

namespace eng {

class ComponentRegistry;

class Image final : public Graphic, public LayoutSource {
public:
    static constexpr const char* kTypeName = "Image";
    static void RegisterType(ComponentRegistry& registry);

    const Sprite* GetSprite() const noexcept { return sprite_; }
    void SetSprite(const Sprite* sprite) noexcept {
        if (sprite != sprite_) MarkCanvasDirty(*this); // a fitter sizes to it
        sprite_ = sprite;
    }
    // Shrinks the drawn picture to the sprite's aspect, centred in the rect (not for 9-slice sprites).
    bool PreserveAspect() const noexcept { return preserveAspect_; }
    void SetPreserveAspect(bool on) noexcept { preserveAspect_ = on; }
    // Canvas units per sprite pixel of the 9-slice margins.
    float BorderScale() const noexcept { return borderScale_; }
    void SetBorderScale(float scale) noexcept { borderScale_ = scale; }

    // Sizes the node's rect to the sprite's pixel size.
    void SetNativeSize();

    void Collect(DrawList& out, const GraphicContext& ctx) override;
    float PreferredSize(Axis axis, const LayoutQuery& query) override;

    void CheckLoaded() const override;

protected:
    void Awake() override;

private:
    const Sprite* sprite_ = nullptr;
    bool preserveAspect_ = false;
    float borderScale_ = 1;
};

} // namespace eng
