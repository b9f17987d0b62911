#pragma once
// Base of the toolkit's own components. The layout pass sorts each entity's components by kind
// once, so what a widget is never costs more than one virtual call.

#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"

namespace sky {

class UiDrawContext;

// The values a widget's layout depends on, as raw words. The interface lays everything out again
// only when these (or the scenes' structure: entities, components, activity) differ from the last
// pass, so every field the layout reads must be added here.
class UiLayoutInputs {
public:
  // Any plain value (numbers, flags, vectors, handles), bit for bit. A struct must have no padding
  // inside: its bytes are compared.
  template <typename T>
  requires std::is_trivially_copyable_v<T>
  void Add(const T& value) {
    constexpr std::size_t n = (sizeof(T) + 3) / 4;
    if (used_ + n > words_.size()) Grow(used_ + n);
    std::uint32_t* at = words_.data() + used_;
    if constexpr (sizeof(T) % 4 != 0) at[n - 1] = 0;  // padding compares equal
    std::memcpy(at, &value, sizeof(T));
    used_ += n;
  }

  void Clear() { used_ = 0; }
  std::size_t Size() const { return used_; }
  // True when words [begin, end) here equal words [otherBegin, otherBegin + end - begin) there.
  bool SameRange(std::size_t begin, std::size_t end, const UiLayoutInputs& other,
                 std::size_t otherBegin) const {
    return otherBegin + (end - begin) <= other.used_ &&
           (end == begin || std::memcmp(words_.data() + begin, other.words_.data() + otherBegin,
                                        (end - begin) * sizeof(std::uint32_t)) == 0);
  }
  friend bool operator==(const UiLayoutInputs& a, const UiLayoutInputs& b) {
    return a.used_ == b.used_ && (a.used_ == 0 || std::memcmp(a.words_.data(), b.words_.data(),
                                                              a.used_ * sizeof(std::uint32_t)) == 0);
  }

private:
  // Out of line: every Add stays a check, a copy and a sum.
  [[gnu::noinline]] void Grow(std::size_t atLeast) { words_.resize(2 * atLeast + 64); }

  std::vector<std::uint32_t> words_;  // [0, used_) in use; the rest is room to grow
  std::size_t used_ = 0;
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
