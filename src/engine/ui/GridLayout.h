#pragma once
// Lays the active child rects of its node out in a grid of equal cells:
// cell size, spacing, padding, the corner the first cell sits in, which axis
// fills first, and optionally a fixed column or row count. Children get their
// anchors at the top-left, the cell size and the matching anchored position
// at every layout. Code reads the geometry (cell size, spacing, first child)
// to place things on a grid it does not own.
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutSource.h"
#include "engine/serial/EnumField.h"
#include "engine/ui/UiComponent.h"

namespace eng {

class ComponentRegistry;
class Node;
class RectTransform;

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <>
struct EnumNames<Corner> {
    static constexpr const char* kKind = "corner";
    static constexpr std::array<std::pair<std::string_view, Corner>, 4> kValues{
        {{"UpperLeft", Corner::UpperLeft}, {"UpperRight", Corner::UpperRight}, {"LowerLeft", Corner::LowerLeft}, {"LowerRight", Corner::LowerRight}}};
};
template <>
struct EnumNames<GridConstraint> {
    static constexpr const char* kKind = "grid constraint";
    static constexpr std::array<std::pair<std::string_view, GridConstraint>, 3> kValues{
        {{"Flexible", GridConstraint::Flexible}, {"FixedColumnCount", GridConstraint::FixedColumnCount}, {"FixedRowCount", GridConstraint::FixedRowCount}}};
};
template <>
struct EnumNames<Axis> {
    static constexpr const char* kKind = "axis";
    static constexpr std::array<std::pair<std::string_view, Axis>, 2> kValues{{{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}}};
};

// Inner margins of a layout: [left, right, top, bottom] in files.
struct RectPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

template <>
struct FieldCodec<RectPadding> : PlainCodec<RectPadding> {
    static const char* Kind() { return "padding"; }
    static void Read(RectPadding& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        if (!j.is_array() || j.size() != 4) detail::WrongKind(ctx, ptr, "[left, right, top, bottom]", j);
        out = {detail::ReadNumber(j[0], ctx, ptr + "/0"), detail::ReadNumber(j[1], ctx, ptr + "/1"),
               detail::ReadNumber(j[2], ctx, ptr + "/2"), detail::ReadNumber(j[3], ctx, ptr + "/3")};
    }
};

class GridLayout final : public UiComponent, public LayoutSource {
public:
    static constexpr const char* kTypeName = "GridLayout";
    static void RegisterType(ComponentRegistry& registry);

    GridLayout() : UiComponent(UiRole::Layout) {}

    Vec2 CellSize() const noexcept { return cellSize_; }
    void SetCellSize(Vec2 size) noexcept {
        cellSize_ = size;
        MarkCanvasDirty(*this);
    }
    Vec2 Spacing() const noexcept { return spacing_; }
    void SetSpacing(Vec2 spacing) noexcept {
        spacing_ = spacing;
        MarkCanvasDirty(*this);
    }
    const RectPadding& Padding() const noexcept { return padding_; }
    Corner StartCorner() const noexcept { return startCorner_; }
    void SetStartCorner(Corner c) noexcept {
        startCorner_ = c;
        MarkCanvasDirty(*this);
    }
    Axis StartAxis() const noexcept { return startAxis_; }
    GridConstraint Constraint() const noexcept { return constraint_; }
    int ConstraintCount() const noexcept { return constraintCount_; }
    void SetConstraint(GridConstraint c, int count) noexcept;
    // The first active child with a rect (the first cell), or null.
    RectTransform* FirstChild() const noexcept;

    // The layout: places the children inside `rect`, the node's local rect.
    void Arrange(const UiRect& rect);

    float MinSize(Axis axis, const LayoutQuery& query) override;
    float PreferredSize(Axis axis, const LayoutQuery& query) override;

    void CheckLoaded() const override;

protected:
    void Awake() override;

private:
    int ChildCount() const noexcept;
    int ColumnsThatFit(float width) const noexcept;

    RectPadding padding_;
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Alignment childAlignment_ = Alignment::UpperLeft;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

} // namespace eng
