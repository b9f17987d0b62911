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
//
// The words are kept between collections: Clear rewinds to the start without forgetting them, and
// each Add overwrites the words at its place only where they differ, noting that it did
// (TakeChanged). So gathering the same values again in the same order writes nothing and tells
// which part moved.
class UiLayoutInputs {
public:
  // Plain values (numbers, flags, vectors, handles), bit for bit, each from a new word. A struct
  // must have no padding inside: its bytes are compared.
  template <typename... T>
  requires(std::is_trivially_copyable_v<T>&&...) void Add(const T&... values) {
    constexpr std::size_t n = (WordsOf<T>() + ...);
    if (static_cast<std::size_t>(end_ - next_) < n) Grow(n);
    std::uint32_t* at = next_;
    next_ += n;
    std::uint32_t* cursor = at;
    if ((Same(cursor, values) && ...)) return;
    cursor = at;
    (Store(cursor, values), ...);
    changed_ = true;
  }

  // Rewinds to the first word (the words stay, to be compared with what is added next).
  void Clear() { next_ = words_.data(); }
  std::size_t Size() const { return static_cast<std::size_t>(next_ - words_.data()); }
  // True when an Add overwrote a word that differed since the last call.
  bool TakeChanged() {
    const bool changed = changed_;
    changed_ = false;
    return changed;
  }
  friend bool operator==(const UiLayoutInputs& a, const UiLayoutInputs& b) {
    return a.Size() == b.Size() && (a.Size() == 0 || std::memcmp(a.words_.data(), b.words_.data(),
                                                                 a.Size() * sizeof(std::uint32_t)) == 0);
  }

private:
  template <typename T>
  static constexpr std::size_t WordsOf() {
    return (sizeof(T) + 3) / 4;
  }
  // Compares one value with its words and moves past them; padding compares as zero.
  template <typename T>
  static bool Same(std::uint32_t*& at, const T& value) {
    constexpr std::size_t n = WordsOf<T>();
    bool same = false;
    if constexpr (sizeof(T) % 4 == 0) {
      same = std::memcmp(at, &value, sizeof(T)) == 0;
    } else {
      std::uint32_t words[n];
      words[n - 1] = 0;
      std::memcpy(words, &value, sizeof(T));
      same = std::memcmp(at, words, sizeof(words)) == 0;
    }
    at += n;
    return same;
  }
  template <typename T>
  static void Store(std::uint32_t*& at, const T& value) {
    constexpr std::size_t n = WordsOf<T>();
    if constexpr (sizeof(T) % 4 != 0) at[n - 1] = 0;
    std::memcpy(at, &value, sizeof(T));
    at += n;
  }
  // Out of line: every Add stays a check, a comparison and a sum.
  [[gnu::noinline]] void Grow(std::size_t words) {
    const std::size_t used = Size();
    words_.resize(2 * (used + words) + 64);
    next_ = words_.data() + used;
    end_ = words_.data() + words_.size();
  }

  std::vector<std::uint32_t> words_;  // [0, Size()) in use; the rest is room to grow
  std::uint32_t* next_ = nullptr;     // where the next Add goes
  std::uint32_t* end_ = nullptr;      // of words_
  bool changed_ = false;
};

enum class UiKind : unsigned char {
  Rect,         // UiRect
  Graphic,      // UiImage, Text: draw, and catch the pointer as raycastTarget says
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
