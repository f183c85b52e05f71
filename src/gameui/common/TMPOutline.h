#pragma once
// An outline around a label: coloured copies of its text, one per direction,
// shifted by OffsetLen. The copies are children of this node, which the scene
// puts just before the label so they draw behind it. They are made on the
// first refresh and reused; a refresh runs only when the label's text changed.
#include <string>
#include <vector>

#include "gamecore/Types.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serial/FieldCodec.h"

namespace eng {
class Label;
}

// Directions in scene files: [x, y] with whole numbers.
template <>
struct eng::FieldCodec<Int2> : eng::PlainCodec<Int2> {
    static const char* Kind() { return "Int2"; }
    static void Read(Int2& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr);
};

namespace Quorvane {

class TMPOutline : public eng::Component {
public:
    eng::Ref<eng::Label> OriginText;
    float OffsetLen = 1;
    eng::Color4 FontColor{0, 0, 0, 1};
    std::string cacheText;
    std::vector<Int2> OffsetDir{{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    // Again once the siblings woke with it: a label activated after this node is laid out only now.
    void Start() override { Refresh(); }
    void Update() override;
};

// The label's text without its colour tags, so a copy is one colour throughout.
std::string StripColorTags(const std::string& text);

} // namespace Quorvane
