#pragma once
// Base of the toolkit's own components. The layout pass sorts each entity's components by kind
// once, so what a widget is never costs more than one virtual call.

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace sky {

class UiDrawContext;

// The values a widget's layout depends on, as raw words. The interface lays everything out again
// only when these (or the scenes' structure: entities, components, activity) differ from the last
// pass, so every field the layout reads must be added here.
class UiLayoutInputs {
public:
  // Any plain value (numbers, flags, vectors, handles), bit for bit.
  template <typename T>
    requires std::is_trivially_copyable_v<T>
  void Add(const T& value) {
    const std::size_t at = words_.size();
    words_.resize(at + (sizeof(T) + 3) / 4);  // zeroed, so padding compares equal
    std::memcpy(words_.data() + at, &value, sizeof(T));
  }

  void Clear() { words_.clear(); }
  friend bool operator==(const UiLayoutInputs&, const UiLayoutInputs&) = default;

private:
  std::vector<std::uint32_t> words_;
};

enum class UiKind : unsigned char {
  Rect,         // UiRect
  Layer,        // UiLayer
  Receiver,     // PointerReceiver
  Group,        // UiGroup
  Selectable,   // Button, Slider, TextInput
  ScrollView,   // ScrollView
  Mask,         // RectMask: children show (and are hit) only inside this rectangle
  LayoutGroup,  // horizontal, vertical, grid
  Other,        // draws or catches the pointer, nothing else
};

class UiComponent : public Component {
public:
  virtual UiKind Kind() const { return UiKind::Other; }
  // True when a pointer over this widget's rectangle hits it (and so blocks what lies beneath).
  virtual bool CatchesPointer() const { return false; }
  // True when Draw adds geometry.
  virtual bool Draws() const { return false; }
  // Adds this widget's geometry to the frame's draw list; called by the interface system's Render.
  virtual void Draw(UiDrawContext& context) {}
  // Adds every field of this widget that the layout pass reads (its rectangle, its switches, how
  // it places children); drawing-only fields need not be added, widgets are drawn every frame.
  virtual void AddLayoutInputs(UiLayoutInputs& inputs) const {}
  // For layout state kept out of sight of AddLayoutInputs: the next pass lays everything out.
  void MarkLayoutChanged() { MarkStructureChanged(); }
};

}  // namespace sky
