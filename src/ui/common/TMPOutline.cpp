/*
 * Outlines a label with shifted copies of it in one colour, kept as children of this node, one for
 * each entry of OffsetDir. Update compares the label's text with cacheText and calls Refresh on a
 * difference, so a change of only the label's place, size or colour does not trigger it. Refresh
 * reuses children by index, creates the lacking ones and destroys the surplus.
 */
#include "ui/common/TMPOutline.h"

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

void TMPOutline::Refresh() {
    eng::Label* label = OriginText.TryGet();
    if (!label) return;
    // The raw text is cached, tags included; caching the stripped text would make Update refresh a
    // tagged label every time.
    cacheText = label->Text();
    eng::Node& labelNode = label->GetNode();
    auto& labelRect = labelNode.RequireComponent<eng::RectTransform>();
    // Rects read a node moved through its transform back only once they are laid out.
    (void)labelRect.Rect();
    if (auto* own = GetNode().GetComponent<eng::RectTransform>()) (void)own->Rect();
    GetNode().SetPosition(labelNode.Position());
    // A label on a canvas measures in canvas units; one in the world in world units.
    const float d = labelRect.GetCanvas() ? 1.0f : 0.01f;
    const std::string plain = StripColorTags(cacheText);
    for (std::size_t i = 0; i < OffsetDir.size(); ++i) {
        eng::Node* copy = i < GetNode().ChildCount() ? &GetNode().Child(i) : nullptr;
        if (!copy) {
            // Pivot and anchors are set only on creation; size, position, colour and text are
            // renewed on every refresh.
            copy = &eng::Instantiate(labelNode, &GetNode());
            auto& r = copy->RequireComponent<eng::RectTransform>();
            r.SetPivot(labelRect.Pivot());
            r.SetAnchorMin(labelRect.AnchorMin());
            r.SetAnchorMax(labelRect.AnchorMax());
        }
        auto& rect = copy->RequireComponent<eng::RectTransform>();
        rect.SetSizeDelta(labelRect.SizeDelta());
        (void)rect.Rect();
        // Back onto the label first, so the shift below does not add up over refreshes.
        copy->SetPosition(labelNode.Position());
        // Direction (1, -1) with OffsetLen 2 shifts by (2, -2) on a canvas and by (0.02, -0.02) in
        // the world.
        const eng::Vec2 shift{static_cast<float>(OffsetDir[i].x) * OffsetLen * d,
                              static_cast<float>(OffsetDir[i].y) * OffsetLen * d};
        rect.SetAnchoredPosition(rect.AnchoredPosition() + shift);
        auto& text = copy->RequireComponent<eng::Label>();
        text.SetColor(FontColor);
        text.SetText(plain);
    }
    // Runs from the end so a removal cannot move the children still to visit: with 10 children and
    // 8 directions, indices 9 and 8 go.
    for (std::size_t i = GetNode().ChildCount(); i > OffsetDir.size(); --i) {
        eng::Node& extra = GetNode().Child(i - 1);
        if (!extra.IsDestroyPending()) ZHelper::Destroy(extra);
    }
}

} // namespace Quorvane
