#include "gameui/common/CoverParent.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

void CoverParent::CheckChange() {
    eng::Node* parent = GetNode().Parent();
    auto* parentRect = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
    if (!parentRect || Size.x <= 0 || Size.y <= 0) return;
    const eng::Vec2 area = parentRect->Size();
    const float scale = std::max({1.0f, area.x / Size.x, area.y / Size.y});
    const eng::Vec2 size{Size.x * scale, Size.y * scale};
    auto& rect = GetNode().RequireComponent<eng::RectTransform>();
    if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
}
