/*
 * Adjusts engine widgets by overriding one hook in each class, and exposes both classes and their
 * scene fields to the component registry.
 */
#include "framework/ui/LayoutAdapters.h"

#include <cmath>

#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

void ScrollRectFixBar::RegisterType(eng::ComponentRegistry& registry) {
    auto type = registry.Register<ScrollRectFixBar>(kTypeName);
    RegisterScrollFields(type);
    type.Field("BarSize", &ScrollRectFixBar::BarSize);
}

void ScrollRectFixBar::UpdateScrollbars(eng::Vec2 offset) {
    ScrollRect::UpdateScrollbars(offset);
    // Set after the base update, so BarSize is the last size written to the handle.
    if (eng::Scrollbar* bar = VerticalScrollbar()) bar->SetSize(BarSize);
}

void ContentSizeFitterInt::RegisterType(eng::ComponentRegistry& registry) {
    using Fit = eng::FitMode ContentSizeFitterInt::*;
    // The fit members are inherited, so the casts retype their pointers to this class.
    registry.Register<ContentSizeFitterInt>(kTypeName)
        .Field("HorizontalFit", static_cast<Fit>(&ContentSizeFitterInt::horizontal_))
        .Field("VerticalFit", static_cast<Fit>(&ContentSizeFitterInt::vertical_));
}

// Rounds up on either axis: 10.2 becomes 11, while 10 stays 10.
float ContentSizeFitterInt::AdjustSize(eng::Axis, float size) const { return std::ceil(size); }

namespace StandaloneInputModuleCustom {
const eng::PointerEventData* GetPointerDataPublic(int id) { return eng::UiEvents().PointerData(id); }
}
