#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's rectangle.
// The fill rectangle is stretched from the start to the value and the handle is anchored at the
// value, so the look follows every change (from code too). Whole-number sliders snap to integers.

#include <functional>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"

namespace sky {

class UiRect;

class Slider : public Selectable, public PointerHandler {
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<UiRect> fillRect;    // stretched over the part up to the value
  Ref<UiRect> handleRect;  // anchored at the value
  // Called with the new value after each change through SetValue or the pointer.
  std::vector<std::function<void(float)>> onValueChanged;

  float Value() const { return value_; }
  // Clamps to the range (and rounds for whole numbers); listeners run when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0..1 along the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  unsigned HandledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerDrag; }
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override { OnDrag(event); }
  void OnDrag(const PointerEventData& event) override;
  void OnEnable() override { SetValueWithoutNotify(value_); }

private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(glm::vec2 windowPixels);
  void UpdateVisuals();

  float value_ = 0.0f;
};

}  // namespace sky
