#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_rect.h"

namespace sky {

glm::vec2 LayoutGroup::ChildSize(const UiRect& child) {
  if (child.anchorMin == child.anchorMax || !child.HasLayout()) return child.sizeDelta;
  return child.Size();
}

void LayoutGroup::Place(UiRect& child, glm::vec2 offset, glm::vec2 size) {
  child.anchorMin = {0.0f, 1.0f};
  child.anchorMax = {0.0f, 1.0f};
  child.sizeDelta = size;
  child.anchoredPosition = {offset.x + child.pivot.x * size.x, -offset.y - (1.0f - child.pivot.y) * size.y};
}

glm::vec2 LayoutGroup::AlignBlock(glm::vec2 inner, glm::vec2 block) const {
  const int i = static_cast<int>(childAlignment);
  const glm::vec2 factor{static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
  return {padding.left + (inner.x - block.x) * factor.x, padding.top + (inner.y - block.y) * factor.y};
}

// --- Horizontal ---

glm::vec2 HorizontalLayoutGroup::PreferredSize(const std::vector<UiRect*>& children, glm::vec2 currentSize) const {
  float width = padding.left + padding.right;
  for (std::size_t i = 0; i < children.size(); ++i) width += ChildSize(*children[i]).x + (i ? spacing : 0.0f);
  return {width, currentSize.y};
}

void HorizontalLayoutGroup::Arrange(const UiRect& self, const std::vector<UiRect*>& children) const {
  const glm::vec2 inner = self.Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  std::vector<glm::vec2> sizes;
  sizes.reserve(children.size());
  glm::vec2 block{0.0f};
  for (std::size_t i = 0; i < children.size(); ++i) {
    glm::vec2 size = ChildSize(*children[i]);
    if (controlChildHeight) size.y = inner.y;
    sizes.push_back(size);
    block.x += size.x + (i ? spacing : 0.0f);
    block.y = std::max(block.y, size.y);
  }
  const glm::vec2 start = AlignBlock(inner, block);
  const int i = static_cast<int>(childAlignment);
  const float rowFactor = static_cast<float>(i / 3) * 0.5f;
  float x = start.x;
  for (std::size_t k = 0; k < children.size(); ++k) {
    const std::size_t c = reverse ? children.size() - 1 - k : k;
    const glm::vec2 size = sizes[c];
    // Each child sits in the row by the alignment's vertical part.
    const float y = padding.top + (inner.y - size.y) * rowFactor;
    Place(*children[c], {x, y}, size);
    x += size.x + spacing;
  }
}

// --- Vertical ---

glm::vec2 VerticalLayoutGroup::PreferredSize(const std::vector<UiRect*>& children, glm::vec2 currentSize) const {
  float height = padding.top + padding.bottom;
  for (std::size_t i = 0; i < children.size(); ++i) height += ChildSize(*children[i]).y + (i ? spacing : 0.0f);
  return {currentSize.x, height};
}

void VerticalLayoutGroup::Arrange(const UiRect& self, const std::vector<UiRect*>& children) const {
  const glm::vec2 inner = self.Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  std::vector<glm::vec2> sizes;
  sizes.reserve(children.size());
  glm::vec2 block{0.0f};
  for (std::size_t i = 0; i < children.size(); ++i) {
    glm::vec2 size = ChildSize(*children[i]);
    if (controlChildWidth) size.x = inner.x;
    sizes.push_back(size);
    block.y += size.y + (i ? spacing : 0.0f);
    block.x = std::max(block.x, size.x);
  }
  const glm::vec2 start = AlignBlock(inner, block);
  const int i = static_cast<int>(childAlignment);
  const float columnFactor = static_cast<float>(i % 3) * 0.5f;
  float y = start.y;
  for (std::size_t k = 0; k < children.size(); ++k) {
    const std::size_t c = reverse ? children.size() - 1 - k : k;
    const glm::vec2 size = sizes[c];
    const float x = padding.left + (inner.x - size.x) * columnFactor;
    Place(*children[c], {x, y}, size);
    y += size.y + spacing;
  }
}

// --- Grid ---

glm::ivec2 GridLayoutGroup::GridShape(std::size_t childCount, float width) const {
  const int n = static_cast<int>(childCount);
  if (n == 0) return {0, 0};
  int columns = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount: columns = std::max(constraintCount, 1); break;
    case Constraint::FixedRowCount: {
      const int rows = std::max(constraintCount, 1);
      columns = (n + rows - 1) / rows;
      break;
    }
    case Constraint::Flexible: {
      const float inner = width - padding.left - padding.right;
      const float pitch = cellSize.x + spacing.x;
      columns = pitch > 0.0f ? std::max(1, static_cast<int>(std::floor((inner + spacing.x) / pitch + 1e-4f))) : 1;
      break;
    }
  }
  columns = std::min(columns, n);
  const int rows = (n + columns - 1) / columns;
  return {columns, rows};
}

glm::vec2 GridLayoutGroup::PreferredSize(const std::vector<UiRect*>& children, glm::vec2 currentSize) const {
  const glm::ivec2 shape = GridShape(children.size(), currentSize.x);
  const auto extent = [](int count, float cell, float gap) {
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
  const glm::vec2 block{static_cast<float>(shape.x) * cellSize.x + static_cast<float>(shape.x - 1) * spacing.x,
                        static_cast<float>(shape.y) * cellSize.y + static_cast<float>(shape.y - 1) * spacing.y};
  const glm::vec2 start = AlignBlock(inner, block);
  for (std::size_t k = 0; k < children.size(); ++k) {
    const int index = static_cast<int>(k);
    const int column = fillColumnsFirst ? index / shape.y : index % shape.x;
    const int row = fillColumnsFirst ? index % shape.y : index / shape.x;
    Place(*children[k], start + glm::vec2(column, row) * (cellSize + spacing), cellSize);
  }
}

}  // namespace sky
