/*
 * Translates touches into axis and button values held by the input services. The stick turns one
 * finger's position into an offset, moves its handle and writes two axes; the hold button counts
 * fingers and acts on the first press and last release; the slider compares its value and the axis
 * with those last seen to find which one moved. The stick and the button return to rest when
 * disabled, so no input stays stuck.
 */
#include "platform/ui/on_screen_controls.h"

#include <cmath>

#include "platform/input/input_system.h"
#include "platform/input/virtual_axes.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_rect.h"

namespace sky {

// --- Joystick ---

void OnScreenJoystick::OnPointerDown(const PointerEventData& event) {
  if (pointerId_ >= 0) return;  // one finger steers
  // The id stays claimed until this finger lifts or the stick is disabled; -1 means free, so ids
  // must not be negative.
  pointerId_ = event.pointerId;
  Follow(event.position);
}

void OnScreenJoystick::OnPointerMove(const PointerEventData& event) {
  if (event.pointerId == pointerId_) Follow(event.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& event) {
  if (event.pointerId != pointerId_) return;
  pointerId_ = -1;
  Set(glm::vec2(0.0f));
}

void OnScreenJoystick::OnDisable() {
  pointerId_ = -1;
  Set(glm::vec2(0.0f));
}

void OnScreenJoystick::Follow(glm::vec2 windowPixels) {
  const UiRect* area = GetEntity().GetComponent<UiRect>();
  if (!area || !area->HasLayout()) return;
  // Half the width serves as the radius for both directions, even in a rectangle that is not
  // square.
  const float radius = area->Size().x * 0.5f;
  if (radius <= 0.0f) return;
  const glm::vec2 centre = area->LocalRect().Center();
  glm::vec2 offset = (area->ScreenToLocal(windowPixels) - centre) / radius;
  const float length = glm::length(offset);
  // A finger 150 units out on a radius of 100 gives 1.5 and is pulled back to 1, keeping its
  // direction.
  if (length > 1.0f) offset /= length;
  if (length < deadZone) offset = glm::vec2(0.0f);
  Set(offset);
}

glm::vec2 OnScreenJoystick::AxisValue() const {
  // The player's dead zone, sensitivity and pitch sense, as every other stick has them.
  const auto* input = GetRuntime().Service<InputSystem>();
  return input ? input->Bindings().response.ShapeTouch(value_) : value_;
}

void OnScreenJoystick::Set(glm::vec2 value) {
  // Stored first because AxisValue() reads it. The handle shows this raw offset, while the axes
  // get the shaped one.
  value_ = value;
  // The position below is relative to the parent's centre, so it fits only a handle that is a
  // direct child of the stick.
  if (handle && handle->GetEntity().Parent() == &GetEntity()) {
    const UiRect* area = GetEntity().GetComponent<UiRect>();
    const float radius = area && area->HasLayout() ? area->Size().x * 0.5f : 0.0f;
    handle->anchorMin = handle->anchorMax = {0.5f, 0.5f};
    handle->anchoredPosition = value * radius;
  }
  if (auto* axes = GetRuntime().Service<JoystickAxes>()) {
    const glm::vec2 axis = AxisValue();
    axes->SetAxis(horizontalAxis, axis.x);
    axes->SetAxis(verticalAxis, axis.y);
  }
}

// --- Hold button ---

void AxisHoldButton::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  // Further fingers are just counted: with two down, lifting one leaves the button held and
  // lifting the other releases it.
  if (presses_++ > 0) return;
  SetPressed(true);
  auto* axes = GetRuntime().Service<VirtualAxes>();
  if (!axes) return;
  if (!axis.empty()) axes->SetAxis(axis, pressedValue);
  if (!button.empty()) axes->SetButtonDown(button);
}

void AxisHoldButton::OnPointerUp(const PointerEventData&) {
  // Ignores the lift of a press that was not counted, such as one made while not interactable or
  // cleared by disabling.
  if (presses_ == 0) return;
  if (--presses_ == 0) Release();
}

void AxisHoldButton::OnDisable() {
  Selectable::OnDisable();
  if (presses_ > 0) {
    presses_ = 0;
    Release();
  }
}

void AxisHoldButton::Release() {
  SetPressed(false);
  auto* axes = GetRuntime().Service<VirtualAxes>();
  if (!axes) return;
  if (!axis.empty()) axes->SetAxis(axis, releasedValue);
  if (!button.empty()) axes->SetButtonUp(button);
}

// --- Slider on an axis ---

void AxisSlider::OnEnable() {
  Slider* slider = GetEntity().GetComponent<Slider>();
  auto* axes = GetRuntime().Service<VirtualAxes>();
  if (!slider || !axes || axis.empty()) return;
  // The axis is the truth (a level may have set the throttle before the controls appear).
  if (axes->HasAxis(axis)) {
    slider->SetValueWithoutNotify(axes->GetAxis(axis));
  } else {
    axes->SetAxis(axis, slider->Value());
  }
  // Remembering both values after the sync keeps the first frame from mistaking it for a change.
  lastSlider_ = slider->Value();
  lastAxis_ = axes->GetAxis(axis);
}

void AxisSlider::OnFrame() {
  Slider* slider = GetEntity().GetComponent<Slider>();
  auto* axes = GetRuntime().Service<VirtualAxes>();
  if (!slider || !axes || axis.empty()) return;
  const float value = slider->Value();
  const float axisValue = axes->GetAxis(axis);
  // The slider is checked first, so it wins if both changed since the last frame.
  if (value != lastSlider_) {
    axes->SetAxis(axis, value);
    lastAxis_ = value;
  } else if (axisValue != lastAxis_) {
    slider->SetValueWithoutNotify(axisValue);
    lastAxis_ = axisValue;
  }
  // Read back rather than copied from the axis, so if the slider holds a different value than it
  // was given, that is not taken for a move next frame.
  lastSlider_ = slider->Value();
}

}  // namespace sky
