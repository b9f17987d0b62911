/*
 * Edits one line of UTF-8 text and draws it scrolled so that the caret stays in view. The caret
 * and the anchor count characters and are turned into byte offsets just before the string is cut.
 * Typing and deleting meet in ReplaceSelection, which changes the text, collapses the selection
 * and notifies the listeners. Pressing focuses the field and sets the anchor, and dragging then
 * moves only the caret. Widths and the scroll are in reference units, and drawing scales them to
 * pixels.
 */
#include "platform/ui/text_input.h"

#include <algorithm>
#include <cmath>

#include "platform/input/device_input.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_fonts.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/utf8.h"

namespace sky {

std::size_t TextInput::Length() const { return utf8::Length(text_); }

void TextInput::SetText(std::string_view text) {
  std::string cleaned = utf8::Sanitize(text);
  if (maxLength > 0) cleaned = std::string(utf8::Prefix(cleaned, maxLength));
  caret_ = anchor_ = utf8::Length(cleaned);
  // The caret has already moved to the end, but listeners run only if the text differs after
  // cleaning and cutting.
  if (cleaned == text_) return;
  text_ = std::move(cleaned);
  Changed();
}

std::string TextInput::SelectedText() const {
  // Characters can take several bytes: in "éa" the selection from 1 to 2 starts at byte 2, not
  // byte 1.
  const std::size_t a = utf8::ByteOffset(text_, std::min(caret_, anchor_));
  const std::size_t b = utf8::ByteOffset(text_, std::max(caret_, anchor_));
  return text_.substr(a, b - a);
}

void TextInput::SetCaret(std::size_t index, bool extendSelection) {
  caret_ = std::min(index, Length());
  if (!extendSelection) anchor_ = caret_;
  if (auto* runtime = Runtime::Current()) lastEdit_ = runtime->GetTime().RealTime();
}

void TextInput::MoveCaret(int characters, bool extendSelection) {
  if (!extendSelection && HasSelection()) {
    // An arrow without Shift collapses the selection to the side it points to.
    SetCaret(characters < 0 ? std::min(caret_, anchor_) : std::max(caret_, anchor_));
    return;
  }
  // The signed type lets a move left from 0 become -1 and be clamped to 0; an unsigned index would
  // wrap to a huge value and land at the end. SetCaret clamps the upper side.
  const long long moved = static_cast<long long>(caret_) + characters;
  SetCaret(static_cast<std::size_t>(std::max(0LL, moved)), extendSelection);
}

void TextInput::SelectAll() {
  anchor_ = 0;
  caret_ = Length();
}

void TextInput::Insert(std::string_view typed) {
  std::string cleaned = utf8::Sanitize(typed);
  if (cleaned.empty()) return;
  if (maxLength > 0) {
    // The selected characters are about to go, so they free room. With maxLength 16, 15 characters
    // and 3 of them selected, 12 are kept and 4 can be typed.
    const std::size_t selected = std::max(caret_, anchor_) - std::min(caret_, anchor_);
    const std::size_t kept = Length() - selected;
    const std::size_t room = maxLength > kept ? maxLength - kept : 0;
    cleaned = std::string(utf8::Prefix(cleaned, room));
    if (cleaned.empty() && selected == 0) return;
  }
  ReplaceSelection(cleaned);
}

void TextInput::Backspace() {
  if (!HasSelection()) {
    if (caret_ == 0) return;
    // Selects the one character before the caret, so that deleting it takes the same path as
    // deleting a selection.
    anchor_ = caret_ - 1;
  }
  ReplaceSelection({});
}

void TextInput::DeleteForward() {
  if (!HasSelection()) {
    if (caret_ >= Length()) return;
    anchor_ = caret_ + 1;
  }
  ReplaceSelection({});
}

void TextInput::ReplaceSelection(std::string_view cleaned) {
  const std::size_t start = std::min(caret_, anchor_);
  const std::size_t end = std::max(caret_, anchor_);
  // Both offsets must be taken before the replace, while the character positions still match the
  // text.
  const std::size_t a = utf8::ByteOffset(text_, start);
  const std::size_t b = utf8::ByteOffset(text_, end);
  text_.replace(a, b - a, cleaned);
  caret_ = anchor_ = start + utf8::Length(cleaned);
  Changed();
}

void TextInput::Changed() {
  if (auto* runtime = Runtime::Current()) lastEdit_ = runtime->GetTime().RealTime();
  // Iterates over a copy, so a listener may add or remove listeners without invalidating the loop.
  const auto listeners = onValueChanged;
  for (const auto& listener : listeners) {
    if (listener) listener(text_);
  }
}

void TextInput::Focus() {
  if (focused_) return;
  if (auto* ui = GetRuntime().Service<UiSystem>()) ui->SetFocus(this);
  focused_ = true;
  lastEdit_ = GetTime().RealTime();
}

void TextInput::Unfocus() {
  auto* ui = GetRuntime().Service<UiSystem>();
  // When the interface system holds this field as its focused input, the focus is cleared there
  // too. Otherwise the field only ends its own editing.
  if (ui && ui->FocusedInput() == this) {
    ui->SetFocus(nullptr);  // calls LoseFocus
  } else {
    LoseFocus();
  }
}

void TextInput::LoseFocus() {
  if (!focused_) return;
  // Cleared before the listeners run, so a nested LoseFocus returns at once and onEndEdit runs
  // once per focus.
  focused_ = false;
  anchor_ = caret_;
  const auto listeners = onEndEdit;
  for (const auto& listener : listeners) {
    if (listener) listener(text_);
  }
}

void TextInput::Submit() {
  const auto listeners = onSubmit;
  for (const auto& listener : listeners) {
    if (listener) listener(text_);
  }
  Unfocus();
}

void TextInput::HandleKeyboard(const DeviceInput& input) {
  if (!focused_) return;
  // A field that is made non-interactable while focused gives up the focus here, before it takes
  // any of the frame's input.
  if (!IsInteractable()) {
    Unfocus();
    return;
  }
  // Typed text goes in before the keys are read, so characters that arrive in the same frame as
  // Enter are part of what is submitted.
  if (!input.TextThisFrame().empty()) Insert(input.TextThisFrame());
  const bool shift = input.KeyHeld(Key::LeftShift) || input.KeyHeld(Key::RightShift);
  if (input.KeyPressed(Key::Backspace)) Backspace();
  if (input.KeyPressed(Key::Delete)) DeleteForward();
  if (input.KeyPressed(Key::Left)) MoveCaret(-1, shift);
  if (input.KeyPressed(Key::Right)) MoveCaret(1, shift);
  if (input.KeyPressed(Key::Home)) MoveToStart(shift);
  if (input.KeyPressed(Key::End)) MoveToEnd(shift);
  if (input.KeyPressed(Key::Enter)) {
    Submit();
  } else if (input.KeyPressed(Key::Escape)) {
    Unfocus();
  }
}

float TextInput::XOfCharacter(std::size_t index) const {
  const ImFont& font = *UiFonts::Shared().Measuring(bold);
  return MeasureRun(font, fontSize, utf8::Prefix(text_, index));
}

std::size_t TextInput::CaretIndexAt(glm::vec2 windowPixels) const {
  const UiRect* rect = GetEntity().GetComponent<UiRect>();
  if (!rect || !rect->HasLayout()) return caret_;
  // Turns the pointer into a distance from the start of the text: 50 units from the left edge,
  // with a padding of 14 and a scroll of 20, is 56 units into the text.
  const float x =
      rect->ScreenToLocal(windowPixels).x - (rect->LocalRect().min.x + textPadding.left) + scroll_;
  const std::size_t length = Length();
  std::size_t best = 0;
  float bestDistance = std::abs(x);
  for (std::size_t i = 1; i <= length; ++i) {
    const float distance = std::abs(x - XOfCharacter(i));
    // The strict comparison keeps the lower index when the pointer is exactly halfway between two
    // positions.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

void TextInput::OnPointerDown(const PointerEventData& event) {
  if (!IsInteractable()) return;
  Focus();
  SetCaret(CaretIndexAt(event.position));
}

void TextInput::OnDrag(const PointerEventData& event) {
  if (!IsInteractable() || !focused_) return;
  // Keeps the anchor set by the press, so the selection grows from there.
  SetCaret(CaretIndexAt(event.position), true);
}

void TextInput::OnDisable() {
  Selectable::OnDisable();
  Unfocus();
}

void TextInput::Draw(UiDrawContext& context) {
  const glm::vec2 scale = context.PixelScale();
  const float pixelSize = fontSize * scale.y;
  if (pixelSize < 1.0f) return;
  const UiBox& box = context.Box();
  const UiBox inner{box.min + glm::vec2(textPadding.left * scale.x, textPadding.top * scale.y),
                    box.max - glm::vec2(textPadding.right * scale.x, textPadding.bottom * scale.y)};
  if (inner.Size().x <= 0.0f || inner.Size().y <= 0.0f) return;

  // Keep the caret inside the field, and no empty space after the text.
  const float innerWidth = inner.Size().x / scale.x;
  const float caretX = XOfCharacter(caret_);
  const float textWidth = XOfCharacter(Length());
  // With 300 units visible, a caret at 340 and no scroll yet, the scroll becomes 40 and the caret
  // sits at the right edge.
  if (caretX - scroll_ > innerWidth) scroll_ = caretX - innerWidth;
  if (caretX - scroll_ < 0.0f) scroll_ = caretX;
  // Pulls the text back after a deletion: if it is now 320 wide with 300 visible, a scroll of 40
  // drops to 20. Text that fits has no scroll.
  scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, textWidth - innerWidth));

  ImDrawList& list = context.List();
  const float alpha = context.Alpha();
  auto faded = [alpha](glm::vec4 c) {
    c.a *= alpha;
    return c;
  };
  if (focused_ && focusOutlineColor.a > 0.0f) {
    const float width = std::max(1.0f, focusOutlineWidth * scale.y);
    // The stroke is centred on its path, so insetting by half the width keeps the outline inside
    // the box.
    const float half = width * 0.5f;
    list.AddRect({box.min.x + half, box.min.y + half}, {box.max.x - half, box.max.y - half},
                 UiDrawColor(faded(focusOutlineColor)), focusOutlineRadius * scale.y, 0, width);
  }
  list.PushClipRect({inner.min.x, inner.min.y}, {inner.max.x, inner.max.y}, true);
  const ImFont& font = *context.Fonts().Pick(bold, pixelSize);
  const float y = std::round(inner.Center().y - pixelSize * 0.5f);
  const float originX = inner.min.x - scroll_ * scale.x;
  auto xAt = [&](std::size_t index) { return originX + XOfCharacter(index) * scale.x; };

  if (text_.empty()) {
    if (!placeholder.empty()) {
      list.AddText(&font, pixelSize, {std::round(originX), y}, UiDrawColor(faded(placeholderColor)),
                   placeholder.data(), placeholder.data() + placeholder.size());
    }
  } else {
    // Drawn before the text, so that the highlight lies behind the letters.
    if (focused_ && HasSelection()) {
      const float a = xAt(std::min(caret_, anchor_));
      const float b = xAt(std::max(caret_, anchor_));
      list.AddRectFilled({a, y}, {b, y + pixelSize}, UiDrawColor(faded(selectionColor)));
    }
    list.AddText(&font, pixelSize, {std::round(originX), y}, UiDrawColor(faded(textColor)), text_.data(),
                 text_.data() + text_.size());
  }
  // Blinks at 1 Hz, shown steadily for half a second after each edit or move.
  const bool caretOn = std::fmod(context.RealTime() - lastEdit_, 1.0) < 0.5;
  if (focused_ && caretOn) {
    const float x = std::round(xAt(caret_));
    // At least 2 pixels wide, so the caret stays visible when the interface is scaled down.
    const float width = std::max(2.0f, 2.0f * scale.x);
    list.AddRectFilled({x, y}, {x + width, y + pixelSize}, UiDrawColor(faded(caretColor)));
  }
  list.PopClipRect();
}

}  // namespace sky
