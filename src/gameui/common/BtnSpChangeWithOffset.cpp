/*
 * Swaps a button's sprite and moves its children when the pointer goes down, and undoes both when
 * it comes up. Awake hooks both events on the node's EventTrigger, adding one if there is none.
 * The handlers hold Refs and check them, so an event that arrives after the component is gone does
 * nothing.
 */
#include "gameui/common/BtnSpChangeWithOffset.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ZHelperFades.h"

void BtnSpChangeWithOffset::Awake() {
    eng::Image& image = GetNode().RequireComponent<eng::Image>();
    eng::EventTrigger* trigger = GetNode().GetComponent<eng::EventTrigger>();
    if (!trigger) trigger = &GetNode().AddComponent<eng::EventTrigger>();
    eng::Ref<eng::Image> img(&image);
    eng::Ref<BtnSpChangeWithOffset> self(this);
    trigger->Add(ZHelper::EventEntry(eng::PointerEventKind::Down, [img, self](const eng::PointerEventData&) {
        BtnSpChangeWithOffset* me = self.TryGet();
        if (!me) return;
        if (eng::Image* i = img.TryGet()) i->SetSprite(me->Pressed);
        me->ShiftChildren(me->Offset);
    }));
    trigger->Add(ZHelper::EventEntry(eng::PointerEventKind::Up, [img, self](const eng::PointerEventData&) {
        BtnSpChangeWithOffset* me = self.TryGet();
        if (!me) return;
        if (eng::Image* i = img.TryGet()) i->SetSprite(me->Normal);
        // The exact opposite of the press: with an Offset of (0, -4) a label at y = 10 goes to 6
        // and returns to 10.
        me->ShiftChildren(eng::Vec2{} - me->Offset);
    }));
}

// Children without a RectTransform are passed over, as are those listed in OffsetExclude.
void BtnSpChangeWithOffset::ShiftChildren(eng::Vec2 by) const {
    for (const auto& child : GetNode().Children()) {
        const bool excluded = std::any_of(OffsetExclude.begin(), OffsetExclude.end(),
                                          [&](const eng::Ref<eng::Node>& n) { return n.TryGet() == child.get(); });
        if (excluded) continue;
        if (auto* rect = child->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition(rect->AnchoredPosition() + by);
    }
}
