#pragma once
// Layout groups place their entity's active children (those with a UiRect) in a row, a column or
// a grid, each frame before the children are laid out. A placed child is anchored to the group's
// top-left corner and keeps its own size unless the group controls it. With resizeToFit the group
// also sizes its own rectangle along the axis it grows in (for the content of a scroll view).

#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/text.h"
#include "platform/ui/ui_component.h"
#include "platform/ui/ui_geometry.h"

namespace sky {

class UiRect;

class LayoutGroup : public UiComponent {
public:
  UiPadding padding;
  TextAlign childAlignment = TextAlign::UpperLeft;  // where the children sit as a block
  bool resizeToFit = false;

  UiKind Kind() const override { return UiKind::LayoutGroup; }
  // Each kind of group adds its own settings after these.
  void AddLayoutInputs(UiLayoutInputs& inputs) const override;

  // The size this group's rectangle needs for `children` (reference units), keeping the current
  // size along the axis it does not grow in.
  virtual glm::vec2 PreferredSize(const std::vector<UiRect*>& children, glm::vec2 currentSize) const = 0;
  // Places `children` inside `self`, whose size has just been laid out.
  virtual void Arrange(const UiRect& self, const std::vector<UiRect*>& children) const = 0;

protected:
  // A child's own size: its sizeDelta when its anchors meet, else its last laid-out size.
  static glm::vec2 ChildSize(const UiRect& child);
  // Anchors a child's top-left corner `offset` right of and below the group's top-left corner.
  static void Place(UiRect& child, glm::vec2 offset, glm::vec2 size);
  // childAlignment as 0, 0.5 or 1 along x (left to right) and y (top to bottom).
  glm::vec2 AlignmentFactor() const;
  // Offset of a block of this size inside `inner` (the rectangle less padding) by childAlignment.
  glm::vec2 AlignBlock(glm::vec2 inner, glm::vec2 block) const;
  // Rows (axis 0) and columns (axis 1): the preferred size, and the placing of the children one
  // after another along the axis, optionally stretched across it, optionally in reverse order.
  glm::vec2 LinePreferredSize(const std::vector<UiRect*>& children, glm::vec2 currentSize, int axis,
                              float spacing) const;
  void ArrangeLine(const UiRect& self, const std::vector<UiRect*>& children, int axis, float spacing,
                   bool controlCrossSize, bool reverse) const;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
  float spacing = 0.0f;
  bool controlChildHeight = false;  // stretch children to the inner height
  bool reverse = false;             // right to left

  glm::vec2 PreferredSize(const std::vector<UiRect*>& children, glm::vec2 currentSize) const override;
  void Arrange(const UiRect& self, const std::vector<UiRect*>& children) const override;
  void AddLayoutInputs(UiLayoutInputs& inputs) const override;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
  float spacing = 0.0f;
  bool controlChildWidth = false;  // stretch children to the inner width
  bool reverse = false;            // bottom to top

  glm::vec2 PreferredSize(const std::vector<UiRect*>& children, glm::vec2 currentSize) const override;
  void Arrange(const UiRect& self, const std::vector<UiRect*>& children) const override;
  void AddLayoutInputs(UiLayoutInputs& inputs) const override;
};

class GridLayoutGroup : public LayoutGroup {
public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  glm::vec2 cellSize{100.0f, 100.0f};  // every child is sized to a cell
  glm::vec2 spacing{0.0f, 0.0f};
  Constraint constraint = Constraint::Flexible;  // flexible: as many columns as fit the width
  int constraintCount = 2;
  bool fillColumnsFirst = false;  // false: fill a row left to right, then the next row

  // Columns and rows for this many children in a rectangle this wide (flexible) or by the constraint.
  glm::ivec2 GridShape(std::size_t childCount, float width) const;
  glm::vec2 PreferredSize(const std::vector<UiRect*>& children, glm::vec2 currentSize) const override;
  void Arrange(const UiRect& self, const std::vector<UiRect*>& children) const override;
  void AddLayoutInputs(UiLayoutInputs& inputs) const override;
};

}  // namespace sky
