#pragma once
// Adaptations of the engine's scroll view, fitter and input module.
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"

// A scroll view whose vertical scrollbar handle keeps one size, whatever the content.
class ScrollRectFixBar : public eng::ScrollRect {
public:
    static constexpr const char* kTypeName = "ScrollRectFixBar";
    static void RegisterType(eng::ComponentRegistry& registry);
    float BarSize = 0.1f;

protected:
    void UpdateScrollbars(eng::Vec2 offset) override;
};

// A content-size fitter that rounds the fitted size up to whole units.
class ContentSizeFitterInt : public eng::ContentSizeFitter {
public:
    static constexpr const char* kTypeName = "ContentSizeFitterInt";
    static void RegisterType(eng::ComponentRegistry& registry);

protected:
    float AdjustSize(eng::Axis, float size) const override;
};

// The input module's per-pointer data, read without creating any.
namespace StandaloneInputModuleCustom {
const eng::PointerEventData* GetPointerDataPublic(int id);
}
