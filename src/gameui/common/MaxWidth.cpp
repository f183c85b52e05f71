#include "gameui/common/MaxWidth.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

void MaxWidth::CheckChange() {
    auto& rect = GetNode().RequireComponent<eng::RectTransform>();
    eng::Node* parent = GetNode().Parent();
    auto* parentRect = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
    if (!parentRect) return;
    const float h = rect.Rect().Height();
    const float w = parentRect->Rect().Width();
    const float width = std::min(h / 9.0f * 16.0f, w);
    if (rect.SizeDelta() != eng::Vec2{width, 0}) rect.SetSizeDelta({width, 0});
}
