#pragma once
// An outline around a label: copies of its text in FontColor, one per
// direction shifted by OffsetLen canvas units, under the text. The label bakes
// them into its own bitmap, so the outlined text is one picture; the outline
// shows while this component is enabled.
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
    std::vector<Int2> OffsetDir{{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

    // Hands the fields to the label (again after a change to them).
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override;

private:
    eng::Ref<eng::Label> outlined_; // the label that carries this outline
};

} // namespace Quorvane
