/*
 * Computes sizes and positions for children in rows, columns and grids. Each group first works out
 * the block its children fill, aligns that block within the padded rectangle, then walks the
 * children and writes their anchors, size and position. Offsets run right and down from the
 * top-left corner until they are converted for the child's rectangle. Rows and columns share one
 * routine that takes the axis as an index, while the grid derives its column and row counts first
 * and uses them for both sizing and placing.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_rect.h"

namespace sky {

glm::vec2 LayoutGroup::ChildSize(const UiRect& child) {
  // Placing a child makes its anchors meet and stores its size in sizeDelta, so a stretched child
  // is measured from its layout only until it is first placed. One with no layout yet falls back
  // to sizeDelta.
  if (child.anchorMin == child.anchorMax || !child.HasLayout()) return child.sizeDelta;
  return child.Size();
}

void LayoutGroup::Place(UiRect& child, glm::vec2 offset, glm::vec2 size) {
  child.anchorMin = {0.0f, 1.0f};
  child.anchorMax = {0.0f, 1.0f};
  child.sizeDelta = size;
  // Positions are measured to the pivot with y up, while offsets go down, hence the minus signs.
  // Offset (10, 20), size (100, 40) and a centred pivot give (60, -40).
  child.anchoredPosition = {offset.x + child.pivot.x * size.x, -offset.y - (1.0f - child.pivot.y) * size.y};
}

glm::vec2 LayoutGroup::AlignmentFactor() const {
  const int i = static_cast<int>(childAlignment);
  // Reads the enum value as row * 3 + column, so this depends on the order of the enumerators:
  // value 5 gives (1, 0.5), the right side at mid-height.
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

glm::vec2 LayoutGroup::AlignBlock(glm::vec2 inner, glm::vec2 block) const {
  const glm::vec2 factor = AlignmentFactor();
  // The free space is shared out by the factor: inner width 200, block 120, left padding 10 and
  // factor 0.5 start at 50. A block larger than the inner area makes the free space negative, so a
  // centred block sticks out equally on both sides.
  return {padding.left + (inner.x - block.x) * factor.x, padding.top + (inner.y - block.y) * factor.y};
}

// --- Rows and columns ---
// A row and a column are the same layout along a different axis (0: x, right; 1: y, down): the
// children follow one another along it, and each sits across it by the alignment's other part.

glm::vec2 LayoutGroup::LinePreferredSize(const std::vector<UiRect*>& children, glm::vec2 currentSize,
                                         int axis, float spacing) const {
  const glm::vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
  glm::vec2 size = currentSize;
  // Only the size along the axis is rebuilt, from the padding up; the other keeps its current
  // value. Children of 100 and 50 with spacing 10 and padding 5 on each side need 170. With no
  // children the padding alone remains.
  size[axis] = pad[axis];
  for (std::size_t i = 0; i < children.size(); ++i)
    size[axis] += ChildSize(*children[i])[axis] + (i ? spacing : 0.0f);
  return size;
}

void LayoutGroup::ArrangeLine(const UiRect& self, const std::vector<UiRect*>& children, int axis,
                              float spacing, bool controlCrossSize, bool reverse) const {
  const int cross = 1 - axis;
  const glm::vec2 inner = self.Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  // Sizes are gathered in a first pass because the whole block must be known before the first
  // child can be aligned.
  std::vector<glm::vec2> sizes;
  sizes.reserve(children.size());
  glm::vec2 block{0.0f};
  for (std::size_t i = 0; i < children.size(); ++i) {
    glm::vec2 size = ChildSize(*children[i]);
    if (controlCrossSize) size[cross] = inner[cross];
    sizes.push_back(size);
    block[axis] += size[axis] + (i ? spacing : 0.0f);
    block[cross] = std::max(block[cross], size[cross]);
  }
  const glm::vec2 start = AlignBlock(inner, block);
  const glm::vec2 factor = AlignmentFactor();
  const glm::vec2 leading{padding.left, padding.top};
  float along = start[axis];
  for (std::size_t k = 0; k < children.size(); ++k) {
    // Reversing changes which child comes next, not where the block starts. With children of 100
    // and 50, spacing 10 and a start of 70, the second child lands at 70 and the first at 130.
    const std::size_t c = reverse ? children.size() - 1 - k : k;
    const glm::vec2 size = sizes[c];
    glm::vec2 offset;
    offset[axis] = along;
    // Across the axis each child is aligned by its own size, not as part of the block. A stretched
    // child has no space left over and starts at the padding.
    offset[cross] = leading[cross] + (inner[cross] - size[cross]) * factor[cross];
    Place(*children[c], offset, size);
    along += size[axis] + spacing;
  }
}

glm::vec2 HorizontalLayoutGroup::PreferredSize(const std::vector<UiRect*>& children,
                                               glm::vec2 currentSize) const {
  return LinePreferredSize(children, currentSize, 0, spacing);
}

void HorizontalLayoutGroup::Arrange(const UiRect& self, const std::vector<UiRect*>& children) const {
  ArrangeLine(self, children, 0, spacing, controlChildHeight, reverse);
}

glm::vec2 VerticalLayoutGroup::PreferredSize(const std::vector<UiRect*>& children,
                                             glm::vec2 currentSize) const {
  return LinePreferredSize(children, currentSize, 1, spacing);
}

void VerticalLayoutGroup::Arrange(const UiRect& self, const std::vector<UiRect*>& children) const {
  ArrangeLine(self, children, 1, spacing, controlChildWidth, reverse);
}

// --- Grid ---

glm::ivec2 GridLayoutGroup::GridShape(std::size_t childCount, float width) const {
  const int n = static_cast<int>(childCount);
  // Returning here keeps the column count below from becoming 0 and then being used as a divisor.
  if (n == 0) return {0, 0};
  int columns = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = std::max(constraintCount, 1);
      break;
    case Constraint::FixedRowCount: {
      const int rows = std::max(constraintCount, 1);
      // Rounds up so that the children fit in the given rows: 7 children in 3 rows need 3 columns.
      columns = (n + rows - 1) / rows;
      break;
    }
    case Constraint::Flexible: {
      const float inner = width - padding.left - padding.right;
      const float pitch = cellSize.x + spacing.x;
      // A row has one gap fewer than it has cells, so one gap is added to the width before
      // dividing: inner width 320, cell 100 and gap 10 give 330 / 110 = 3. The small term keeps
      // rounding from losing a column that fits exactly. At least one column is used however
      // narrow the rectangle.
      columns =
          pitch > 0.0f ? std::max(1, static_cast<int>(std::floor((inner + spacing.x) / pitch + 1e-4f))) : 1;
      break;
    }
  }
  // Unused columns are dropped so that alignment sees only the occupied width: 2 children with 5
  // fixed columns form a 2 by 1 block.
  columns = std::min(columns, n);
  const int rows = (n + columns - 1) / columns;
  return {columns, rows};
}

glm::vec2 GridLayoutGroup::PreferredSize(const std::vector<UiRect*>& children, glm::vec2 currentSize) const {
  const glm::ivec2 shape = GridShape(children.size(), currentSize.x);
  const auto extent = [](int count, float cell, float gap) {
    // The zero case avoids counting a gap of minus one, so an empty grid needs just its padding.
    return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap : 0.0f;
  };
  const glm::vec2 block{extent(shape.x, cellSize.x, spacing.x), extent(shape.y, cellSize.y, spacing.y)};
  const glm::vec2 full = block + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  // Rows grow downwards unless the row count is fixed, in which case columns grow sideways.
  if (constraint == Constraint::FixedRowCount) return {full.x, currentSize.y};
  return {currentSize.x, full.y};
}

void GridLayoutGroup::Arrange(const UiRect& self, const std::vector<UiRect*>& children) const {
  const glm::ivec2 shape = GridShape(children.size(), self.Size().x);
  if (shape.x == 0) return;
  const glm::vec2 inner = self.Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  const glm::vec2 block{
      static_cast<float>(shape.x) * cellSize.x + static_cast<float>(shape.x - 1) * spacing.x,
      static_cast<float>(shape.y) * cellSize.y + static_cast<float>(shape.y - 1) * spacing.y};
  const glm::vec2 start = AlignBlock(inner, block);
  for (std::size_t k = 0; k < children.size(); ++k) {
    const int index = static_cast<int>(k);
    // In a grid of 3 columns and 2 rows, child 4 goes to column 1, row 1 when filling rows, and to
    // column 2, row 0 when filling columns.
    const int column = fillColumnsFirst ? index / shape.y : index % shape.x;
    const int row = fillColumnsFirst ? index % shape.y : index / shape.x;
    Place(*children[k], start + glm::vec2(column, row) * (cellSize + spacing), cellSize);
  }
}

}  // namespace sky

namespace sky {

void LayoutGroup::AddLayoutInputs(UiLayoutInputs& inputs) const {
  // A field added to a group becomes part of its inputs only if it is added here or in the
  // override of its class.
  inputs.Add(padding.left), inputs.Add(padding.right), inputs.Add(padding.top), inputs.Add(padding.bottom);
  inputs.Add(static_cast<int>(childAlignment)), inputs.Add(resizeToFit);
}

void HorizontalLayoutGroup::AddLayoutInputs(UiLayoutInputs& inputs) const {
  LayoutGroup::AddLayoutInputs(inputs);
  inputs.Add(spacing), inputs.Add(controlChildHeight), inputs.Add(reverse);
}

void VerticalLayoutGroup::AddLayoutInputs(UiLayoutInputs& inputs) const {
  LayoutGroup::AddLayoutInputs(inputs);
  inputs.Add(spacing), inputs.Add(controlChildWidth), inputs.Add(reverse);
}

void GridLayoutGroup::AddLayoutInputs(UiLayoutInputs& inputs) const {
  LayoutGroup::AddLayoutInputs(inputs);
  inputs.Add(cellSize), inputs.Add(spacing), inputs.Add(static_cast<int>(constraint)),
      inputs.Add(constraintCount);
  inputs.Add(fillColumnsFirst);
}

}  // namespace sky
