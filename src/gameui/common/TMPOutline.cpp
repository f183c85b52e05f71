/*
 * Hands outline settings to a label and takes them back on disable. `Refresh` and `OnDisable`
 * share `outlined_`, the label last given the outline, so it can be cleared even after
 * `OriginText` points elsewhere. The codec reads the directions from two-element arrays.
 */
#include "gameui/common/TMPOutline.h"

#include "engine/ui/Label.h"

void eng::FieldCodec<Int2>::Read(Int2& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
    int x = 0, y = 0;
    if (!j.is_array() || j.size() != 2) detail::WrongKind(ctx, ptr, "an array of 2 whole numbers", j);
    FieldCodec<int>::Read(x, j[0], ctx, ptr + "/0");
    FieldCodec<int>::Read(y, j[1], ctx, ptr + "/1");
    out = {x, y};
}

namespace Quorvane {

void TMPOutline::Refresh() {
    eng::Label* label = OriginText.TryGet();
    if (eng::Label* old = outlined_.TryGet(); old && old != label) old->SetOutline({}, {});
    outlined_ = eng::Ref<eng::Label>(label);
    if (!label) return;
    std::vector<eng::Vec2> offsets;
    offsets.reserve(OffsetDir.size());
    // Directions are not normalised: with OffsetLen 2, {1, -1} becomes (2, -2), so diagonal copies
    // lie further out than straight ones.
    for (const Int2& d : OffsetDir)
        offsets.push_back({static_cast<float>(d.x) * OffsetLen, static_cast<float>(d.y) * OffsetLen});
    label->SetOutline(FontColor, std::move(offsets));
}

void TMPOutline::OnDisable() {
    if (eng::Label* label = outlined_.TryGet()) label->SetOutline({}, {});
    outlined_ = nullptr;
}

} // namespace Quorvane
