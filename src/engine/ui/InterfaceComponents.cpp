/*
 * Gathers the registration of the interface components in a single call by passing one registry to
 * the static RegisterType of each type in turn.
 */
#include "engine/ui/InterfaceComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace eng {

// A new component type needs its own line here as well as its include; this call registers no type
// that is not listed, and the registry must outlive the call.
void RegisterInterfaceComponents(ComponentRegistry& registry) {
    Canvas::RegisterType(registry);
    RectTransform::RegisterType(registry);
    CanvasGroup::RegisterType(registry);
    Image::RegisterType(registry);
    Label::RegisterType(registry);
    Button::RegisterType(registry);
    EventTrigger::RegisterType(registry);
    GridLayout::RegisterType(registry);
    ContentSizeFitter::RegisterType(registry);
    RectMask::RegisterType(registry);
    ScrollRect::RegisterType(registry);
    Scrollbar::RegisterType(registry);
    Slider::RegisterType(registry);
}

} // namespace eng
