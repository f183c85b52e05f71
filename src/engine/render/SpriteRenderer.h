#pragma once
// Draws one atlas sprite at its node: pivot on the node's position, turned by
// the node's rotation, sized by the sprite's pixels per unit and the node's
// scale. Colour tints it (alpha fades it); FlipX/FlipY mirror it about the
// pivot. A sprite with a 9-slice border drawn at a Size keeps its border at the
// sprite's own scale and stretches the middle.
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderable.h"

namespace eng {

class ComponentRegistry;

class SpriteRenderer final : public WorldRenderable {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    static void RegisterType(ComponentRegistry& registry);

    const Sprite* GetSprite() const noexcept { return sprite_; }
    void SetSprite(const Sprite* sprite) noexcept { sprite_ = sprite; }
    Color4 GetColor() const noexcept { return color_; }
    void SetColor(Color4 c) noexcept { color_ = c; }
    bool FlipX() const noexcept { return flipX_; }
    void SetFlipX(bool on) noexcept { flipX_ = on; }
    bool FlipY() const noexcept { return flipY_; }
    void SetFlipY(bool on) noexcept { flipY_ = on; }
    int SortingOrder() const noexcept override { return sortingOrder_; }
    void SetSortingOrder(int order) noexcept { sortingOrder_ = order; }
    // World units; zero means the sprite's own size.
    Vec2 Size() const noexcept { return size_; }
    void SetSize(Vec2 size) noexcept { size_ = size; }

    void Collect(DrawList& out, const CameraView& view) const override;

private:
    const Sprite* sprite_ = nullptr;
    Color4 color_{1, 1, 1, 1};
    bool flipX_ = false, flipY_ = false;
    int sortingOrder_ = 0;
    Vec2 size_{};
};

} // namespace eng
