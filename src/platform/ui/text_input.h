#pragma once
// A one-line text field. Pressing it focuses it and puts the caret under the pointer; dragging
// selects. While focused it takes the frame's typed text and the editing keys: Backspace,
// Delete, Left, Right, Home and End (with Shift they extend the selection), Enter submits and
// Escape leaves the field. Positions count characters, not bytes; typed text is cleaned of
// control characters and malformed UTF-8, and cut to maxLength characters. An empty field shows
// its placeholder; a focused one shows a blinking caret and, when given a colour, an outline.

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_geometry.h"

namespace sky {

class DeviceInput;

class TextInput : public Selectable, public PointerHandler {
public:
  using Listener = std::function<void(const std::string&)>;

  std::string placeholder;    // shown while the text is empty
  std::size_t maxLength = 0;  // characters; 0: no limit
  float fontSize = 36.0f;     // reference units
  bool bold = false;
  glm::vec4 textColor{0.1f, 0.1f, 0.1f, 1.0f};
  glm::vec4 placeholderColor{0.5f, 0.5f, 0.5f, 1.0f};
  glm::vec4 caretColor{0.1f, 0.1f, 0.1f, 1.0f};
  glm::vec4 selectionColor{0.55f, 0.72f, 1.0f, 0.7f};
  // While focused, an outline of this colour (alpha 0: none) around the field shows where typing goes.
  glm::vec4 focusOutlineColor{0.0f, 0.0f, 0.0f, 0.0f};
  float focusOutlineWidth = 4.0f;   // reference units
  float focusOutlineRadius = 0.0f;  // corner radius, reference units
  UiPadding textPadding{14.0f, 14.0f, 6.0f, 6.0f};
  std::vector<Listener> onValueChanged;  // after every change of the text
  std::vector<Listener> onEndEdit;       // when the field loses focus
  std::vector<Listener> onSubmit;        // on Enter, before the field loses focus

  const std::string& Text() const { return text_; }
  // Replaces the text (cleaned and cut to maxLength) and puts the caret at its end.
  void SetText(std::string_view text);
  std::size_t Length() const;

  // Caret and selection, in characters; the selection runs between the anchor and the caret.
  std::size_t Caret() const { return caret_; }
  std::size_t SelectionAnchor() const { return anchor_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string SelectedText() const;
  void SetCaret(std::size_t index, bool extendSelection = false);
  void MoveCaret(int characters, bool extendSelection = false);
  void MoveToStart(bool extendSelection = false) { SetCaret(0, extendSelection); }
  void MoveToEnd(bool extendSelection = false) { SetCaret(Length(), extendSelection); }
  void SelectAll();

  // Typing: replaces the selection with as much of `utf8` as maxLength leaves room for.
  void Insert(std::string_view utf8);
  // Deletes the selection, or the character before (Backspace) or after (DeleteForward) the caret.
  void Backspace();
  void DeleteForward();

  bool IsFocused() const { return focused_; }
  void Focus();
  // Leaves the field; onEndEdit runs when it was focused.
  void Unfocus();
  // Enter: onSubmit, then Unfocus.
  void Submit();
  // Interface system only: this frame's typed text and keys, while focused.
  void HandleKeyboard(const DeviceInput& input);
  // Interface system only: focus moved elsewhere.
  void LoseFocus();

  // The character index nearest a window-pixel point (from the last layout and drawing).
  std::size_t CaretIndexAt(glm::vec2 windowPixels) const;

  bool CatchesPointer() const override { return true; }
  bool Draws() const override { return true; }
  void Draw(UiDrawContext& context) override;
  unsigned HandledPointerEvents() const override { return kPointerDown | kPointerDrag; }
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnDisable() override;

private:
  void ReplaceSelection(std::string_view cleaned);
  void Changed();
  float XOfCharacter(std::size_t index) const;  // reference units from the text's start

  std::string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  bool focused_ = false;
  float scroll_ = 0.0f;    // reference units the text is shifted left to keep the caret visible
  double lastEdit_ = 0.0;  // real time; the caret shows steadily right after an edit
};

}  // namespace sky
