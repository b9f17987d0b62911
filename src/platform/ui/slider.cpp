/*
 * Keeps a value between two limits and shows it through the anchors of a fill and a handle. A
 * pointer position becomes a fraction along the slider, then a value, and goes through the same
 * Set as calls from code, which constrains it, updates the visuals and then notifies.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/entity.h"
#include "platform/ui/ui_rect.h"

namespace sky {

float Slider::Constrain(float value) const {
  // std::clamp needs its low bound first, and minValue may be the larger of the two.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  if (wholeNumbers) value = std::round(value);
  return value;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  const float constrained = Constrain(value);
  // Compared after constraining, so pushing further past a limit already reached notifies nobody.
  const bool changed = constrained != value_;
  value_ = constrained;
  UpdateVisuals();
  if (!changed || !notify) return;
  const auto listeners = onValueChanged;
  for (const auto& listener : listeners) {
    // Passes the member, so if one listener sets the value again, those after it get the newer
    // one.
    if (listener) listener(value_);
  }
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Swapped limits work too: from 10 down to 0, a value of 8 gives -2 / -10 = 0.2.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const bool horizontalAxis = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = horizontalAxis ? 0 : 1;
  if (fillRect) {
    glm::vec2 lo{0.0f}, hi{1.0f};
    if (reversed) {
      // A reversed fill grows from the far end: 0.3 covers 0.7 to 1.
      lo[axis] = 1.0f - n;
    } else {
      hi[axis] = n;
    }
    fillRect->anchorMin = lo;
    fillRect->anchorMax = hi;
  }
  if (handleRect) {
    glm::vec2 lo{0.0f}, hi{1.0f};
    // Both anchors meet at one point along the axis and span the full width across it.
    lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
    handleRect->anchorMin = lo;
    handleRect->anchorMax = hi;
  }
}

void Slider::SetFromPointer(glm::vec2 windowPixels) {
  const UiRect* rect = GetEntity().GetComponent<UiRect>();
  if (!rect || !rect->HasLayout()) return;
  const UiBox box = rect->LocalRect();
  const glm::vec2 local = rect->ScreenToLocal(windowPixels);
  const bool horizontalAxis = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const int axis = horizontalAxis ? 0 : 1;
  const float span = box.max[axis] - box.min[axis];
  if (span <= 0.0f) return;
  float n = (local[axis] - box.min[axis]) / span;
  // Mirrors the fraction to match UpdateVisuals. A pointer beyond the ends is clamped by
  // SetNormalizedValue.
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  if (!IsInteractable()) return;
  SetPressed(true);
  SetFromPointer(event.position);
}

void Slider::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Slider::OnDrag(const PointerEventData& event) {
  // A drag whose press was refused, or ended by being disabled, must not move the value.
  if (!IsInteractable() || !IsPressed()) return;
  SetFromPointer(event.position);
}

}  // namespace sky
