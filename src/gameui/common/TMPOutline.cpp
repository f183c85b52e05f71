#include "gameui/common/TMPOutline.h"

#include <regex>

#include "engine/scene/Node.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ZHelperNodes.h"

void eng::FieldCodec<Int2>::Read(Int2& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
    int x = 0, y = 0;
    if (!j.is_array() || j.size() != 2) detail::WrongKind(ctx, ptr, "an array of 2 whole numbers", j);
    FieldCodec<int>::Read(x, j[0], ctx, ptr + "/0");
    FieldCodec<int>::Read(y, j[1], ctx, ptr + "/1");
    out = {x, y};
}

namespace Quorvane {

std::string StripColorTags(const std::string& text) {
    static const std::regex kColorTag(R"(</?color(=\w*)?>)");
    return std::regex_replace(text, kColorTag, "");
}

void TMPOutline::Update() {
    if (eng::Label* label = OriginText.TryGet(); label && label->Text() != cacheText) Refresh();
}

namespace {

// The anchored position that puts a child's pivot at `local`, a point of its
// parent's space: the layout rule solved for the anchored position, so it
// holds at once, also for a copy that was never laid out.
eng::Vec2 AnchoredFor(const eng::RectTransform& child, const eng::UiRect& parent, eng::Vec2 local) {
    const eng::Vec2 size = parent.Size();
    const eng::Vec2 amin = child.AnchorMin(), amax = child.AnchorMax(), pivot = child.Pivot();
    const eng::Vec2 span{size.x * (amax.x - amin.x), size.y * (amax.y - amin.y)};
    return {local.x - (parent.Min().x + size.x * amin.x + span.x * pivot.x),
            local.y - (parent.Min().y + size.y * amin.y + span.y * pivot.y)};
}

} // namespace

void TMPOutline::Refresh() {
    eng::Label* label = OriginText.TryGet();
    if (!label) return;
    cacheText = label->Text();
    eng::Node& labelNode = label->GetNode();
    auto& labelRect = labelNode.RequireComponent<eng::RectTransform>();
    (void)labelRect.Rect(); // lays the canvas out if it has not been yet
    const eng::Vec3 at = labelNode.Position();
    GetNode().SetPosition(at);
    const eng::UiRect holder = GetNode().RequireComponent<eng::RectTransform>().Rect();
    // A label on a canvas measures in canvas units; one in the world in world units.
    const float d = labelRect.GetCanvas() ? 1.0f : 0.01f;
    const std::string plain = StripColorTags(cacheText);
    for (std::size_t i = 0; i < OffsetDir.size(); ++i) {
        eng::Node* copy = i < GetNode().ChildCount() ? &GetNode().Child(i) : nullptr;
        if (!copy) {
            copy = &eng::Instantiate(labelNode, &GetNode());
            auto& r = copy->RequireComponent<eng::RectTransform>();
            r.SetPivot(labelRect.Pivot());
            r.SetAnchorMin(labelRect.AnchorMin());
            r.SetAnchorMax(labelRect.AnchorMax());
        }
        auto& rect = copy->RequireComponent<eng::RectTransform>();
        rect.SetSizeDelta(labelRect.SizeDelta());
        const eng::Vec3 target{at.x + static_cast<float>(OffsetDir[i].x) * OffsetLen * d,
                               at.y + static_cast<float>(OffsetDir[i].y) * OffsetLen * d, at.z};
        const eng::Vec3 local = GetNode().WorldToLocal(target);
        rect.SetAnchoredPosition(AnchoredFor(rect, holder, {local.x, local.y}));
        auto& text = copy->RequireComponent<eng::Label>();
        text.SetColor(FontColor);
        text.SetText(plain);
    }
    for (std::size_t i = GetNode().ChildCount(); i > OffsetDir.size(); --i) {
        eng::Node& extra = GetNode().Child(i - 1);
        if (!extra.IsDestroyPending()) ZHelper::Destroy(extra);
    }
}

} // namespace Quorvane
