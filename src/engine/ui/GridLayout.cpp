/*
 * Turns the children of a node into rows and columns of equal cells, and answers size queries by
 * related rules. Arrange counts the children it can place, settles columns and rows from the
 * constraint or the rect, aligns the occupied block, then walks the children again and writes an
 * anchoring for each cell. MinSize and PreferredSize work from the same count and constraint but
 * change no child. Counting and placing share one filter, CellOf, so a skipped child leaves no
 * hole in the grid.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Errors.h"
#include "engine/scene/Node.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Rounds up so that a part-filled line still counts: 7 cells at 3 per line give (7 + 2) / 3 = 3
// lines.
int CeilDiv(int a, int b) noexcept { return b <= 0 ? 0 : (a + b - 1) / b; }

// A child the grid places: active, with an enabled rect.
RectTransform* CellOf(const Node& child) noexcept {
    if (!child.ActiveSelf()) return nullptr;
    auto* r = child.GetComponent<RectTransform>();
    return r && r->Enabled() ? r : nullptr;
}

} // namespace

void GridLayout::RegisterType(ComponentRegistry& registry) {
    registry.Register<GridLayout>(kTypeName)
        .Field("Padding", &GridLayout::padding_)
        .Field("CellSize", &GridLayout::cellSize_)
        .Field("Spacing", &GridLayout::spacing_)
        .Field("StartCorner", &GridLayout::startCorner_)
        .Field("StartAxis", &GridLayout::startAxis_)
        .Field("ChildAlignment", &GridLayout::childAlignment_)
        .Field("Constraint", &GridLayout::constraint_)
        .Field("ConstraintCount", &GridLayout::constraintCount_);
}

void GridLayout::CheckLoaded() const {
    if (constraintCount_ < 1) throw EngineError(Describe() + ": ConstraintCount must be at least 1");
}

void GridLayout::Awake() {
    try {
        CheckLoaded();
    } catch (const EngineError&) {
        // The count is put back in range before the error goes on, because CeilDiv gives no lines
        // at all for a divisor below 1.
        constraintCount_ = 1;
        throw;
    }
}

void GridLayout::SetConstraint(GridConstraint c, int count) noexcept {
    constraint_ = c;
    constraintCount_ = std::max(1, count);
    MarkCanvasDirty(*this);
}

RectTransform* GridLayout::FirstChild() const noexcept {
    for (const auto& child : GetNode().Children())
        if (RectTransform* r = CellOf(*child)) return r;
    return nullptr;
}

int GridLayout::ChildCount() const noexcept {
    int n = 0;
    for (const auto& child : GetNode().Children())
        if (CellOf(*child)) ++n;
    return n;
}

int GridLayout::ColumnsThatFit(float width) const noexcept {
    const float step = cellSize_.x + spacing_.x;
    if (!(step > 0)) return 1;
    // A row of k cells has k - 1 gaps, so one spacing is added before dividing. With cells of 100,
    // spacing 10 and no padding, a width of 320 gives 330 / 110 = 3 columns. The 0.001 keeps a
    // rounding error from losing a column that fits exactly.
    const float fit = std::floor((width - padding_.left - padding_.right + spacing_.x + 0.001f) / step);
    // Capped before the cast, since converting a float beyond the range of int is undefined.
    return fit >= 1 ? static_cast<int>(std::min(fit, 1e6f)) : 1;
}

void GridLayout::Arrange(const UiRect& rect) {
    const int n = ChildCount();
    if (n == 0) return;
    int columns = 1, rows = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        columns = constraintCount_;
        rows = CeilDiv(n, columns);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        rows = constraintCount_;
        columns = CeilDiv(n, rows);
    } else {
        columns = ColumnsThatFit(rect.Width());
        const float stepY = cellSize_.y + spacing_.y;
        const float fitY = stepY > 0 ? std::floor((rect.Height() - padding_.top - padding_.bottom + spacing_.y + 0.001f) / stepY) : 1;
        rows = fitY >= 1 ? static_cast<int>(std::min(fitY, 1e6f)) : 1;
    }
    const bool horizontal = startAxis_ == Axis::Horizontal;
    const int perLine = std::max(1, horizontal ? columns : rows);
    // Limits the block to what the children can occupy, so alignment acts on that block: 2
    // children with 4 fixed columns, filled horizontally, are centred as two cells, not four.
    const int usedColumns = horizontal ? std::clamp(columns, 1, n) : std::clamp(columns, 1, CeilDiv(n, perLine));
    const int usedRows = horizontal ? std::clamp(rows, 1, CeilDiv(n, perLine)) : std::clamp(rows, 1, n);
    const Vec2 required{usedColumns * cellSize_.x + (usedColumns - 1) * spacing_.x,
                        usedRows * cellSize_.y + (usedRows - 1) * spacing_.y};
    // Distances from the rect's top-left corner, x right and y down.
    const float startX = padding_.left + (rect.Width() - required.x - padding_.left - padding_.right) * HorizontalFraction(childAlignment_);
    // The fraction is turned over because it grows upwards while top distances grow downwards.
    const float startY = padding_.top + (rect.Height() - required.y - padding_.top - padding_.bottom) * (1 - VerticalFraction(childAlignment_));
    const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    int i = 0;
    for (const auto& child : GetNode().Children()) {
        RectTransform* cell = CellOf(*child);
        if (!cell) continue;
        // With 3 cells per line filled horizontally, the fourth child (i = 3) gets x = 0, y = 1;
        // starting from a right corner turns that x into 2.
        int x = horizontal ? i % perLine : i / perLine;
        int y = horizontal ? i / perLine : i % perLine;
        ++i;
        if (fromRight) x = usedColumns - 1 - x;
        if (fromBottom) y = usedRows - 1 - y;
        const float left = startX + (cellSize_.x + spacing_.x) * static_cast<float>(x);
        const float top = startY + (cellSize_.y + spacing_.y) * static_cast<float>(y);
        const Vec2 pivot = cell->Pivot();
        RectAnchoring a = cell->Anchoring();
        // With both anchors on one point, sizeDelta is the size itself and the position is the
        // pivot's offset from the top-left corner. A 100 by 100 cell at left 110, top 0 with a
        // centred pivot gets (160, -50).
        a.anchorMin = a.anchorMax = {0, 1};
        a.sizeDelta = cellSize_;
        a.anchoredPosition = {left + cellSize_.x * pivot.x, -top - cellSize_.y * (1 - pivot.y)};
        cell->SetAnchoring(a);
    }
}

float GridLayout::MinSize(Axis axis, const LayoutQuery& query) {
    // Height has no smaller minimum, as the row count follows from the children and the width.
    if (axis == Axis::Vertical) return PreferredSize(axis, query);
    const int n = ChildCount();
    const int columns = constraint_ == GridConstraint::FixedColumnCount ? constraintCount_
                        : constraint_ == GridConstraint::FixedRowCount  ? CeilDiv(n, constraintCount_)
                                                                         : std::min(n, 1);
    // Zero columns would otherwise give minus one spacing; the clamp leaves just the padding.
    return padding_.left + padding_.right + std::max(0.0f, (cellSize_.x + spacing_.x) * static_cast<float>(columns) - spacing_.x);
}

float GridLayout::PreferredSize(Axis axis, const LayoutQuery& query) {
    const int n = ChildCount();
    if (axis == Axis::Horizontal) {
        // A flexible grid asks for a roughly square shape: 10 children give a root of about 3.16,
        // so 4 columns.
        const int columns = constraint_ == GridConstraint::FixedColumnCount ? constraintCount_
                            : constraint_ == GridConstraint::FixedRowCount  ? CeilDiv(n, constraintCount_)
                                                                             : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        return padding_.left + padding_.right + std::max(0.0f, (cellSize_.x + spacing_.x) * static_cast<float>(columns) - spacing_.x);
    }
    // In a flexible grid the rows depend on the queried rect's width, so the height holds only for
    // that width.
    const int rows = constraint_ == GridConstraint::FixedColumnCount ? CeilDiv(n, constraintCount_)
                     : constraint_ == GridConstraint::FixedRowCount  ? constraintCount_
                                                                      : CeilDiv(n, ColumnsThatFit(query.rect.Width()));
    return padding_.top + padding_.bottom + std::max(0.0f, (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y);
}

} // namespace eng
