/*
 * Moves a handle while its pad is pressed: the pointer events set and clear isTouching, and
 * OnFrame acts only while it is set.
 */
#include "flight/touchpad_controller.h"

#include "platform/input/input_system.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

void TouchpadController::OnFrame() {
  UiRect* knob = handle.Get();
  if (!isTouching || !knob) return;
  const auto* input = GetRuntime().Service<InputSystem>();
  const glm::vec2 axes =
      input ? glm::vec2(input->DeviceAxis(horizontalAxisName), input->DeviceAxis(verticalAxisName))
            : glm::vec2(0.0f);
  // The axes add to the position, so the handle stays where it is when they return to zero.
  knob->anchoredPosition += axes * sensitivity;
  const UiRect* pad = GetEntity().GetComponent<UiRect>();
  const float radius = pad ? 0.5f * pad->Size().x : 0.0f;
  const float distance = glm::length(knob->anchoredPosition);
  // On a pad 200 wide the radius is 100, so an offset of (120, 160), length 200, is halved to (60,
  // 80). Without a UiRect on this entity the radius is 0 and the handle is held at the centre.
  if (distance > radius) knob->anchoredPosition *= distance > 0.0f ? radius / distance : 0.0f;
}

void TouchpadController::OnPointerUp(const PointerEventData&) {
  isTouching = false;
  if (UiRect* knob = handle.Get()) knob->anchoredPosition = glm::vec2(0.0f);
}

}  // namespace sky
