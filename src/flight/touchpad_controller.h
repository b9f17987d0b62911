#pragma once
// The handle of an on-screen touch pad: while the pad is pressed the handle moves with the
// keyboard's and gamepad's own axes, kept within half the pad's width of its centre; releasing
// the pad puts it back in the middle. The handle's position feeds no flight input.

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_rect.h"

namespace sky {

class TouchpadController : public Component, public PointerHandler {
public:
  Ref<UiRect> handle;  // the movable handle rectangle
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  float sensitivity = 1.0f;  // reference units per frame at full axis
  bool isTouching = false;

  unsigned HandledPointerEvents() const override { return kPointerDown | kPointerUp; }
  void OnPointerDown(const PointerEventData& event) override { isTouching = true; }
  void OnPointerUp(const PointerEventData& event) override;
  void OnFrame() override;
};

}  // namespace sky
