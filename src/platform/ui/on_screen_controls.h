#pragma once
// On-screen flight controls that feed the input services (runtime.Service<JoystickAxes>() and
// runtime.Service<VirtualAxes>()), so the game reads touches and keys through the same axes.

#include <glm/glm.hpp>
#include <string>

#include "platform/scene/ref.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"

namespace sky {

class Slider;
class UiRect;

// A stick: pressing and dragging inside its rectangle moves the handle up to half the rectangle's
// width from the centre and sets the joystick axes to the offset as a fraction of that radius
// (x right +1, y up +1, within the unit circle). Releasing, or disabling it, centres it.
class OnScreenJoystick : public UiComponent, public PointerHandler {
public:
  Ref<UiRect> handle;  // moved with the finger; may be empty
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float deadZone = 0.0f;  // offsets below this fraction read 0

  glm::vec2 Value() const { return value_; }
  // What the axes read for the handle's place: Value() through the player's touch response.
  glm::vec2 AxisValue() const;

  bool CatchesPointer() const override { return true; }
  unsigned HandledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerMove; }
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerMove(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDisable() override;

private:
  void Follow(glm::vec2 windowPixels);
  void Set(glm::vec2 value);
  int pointerId_ = -1;
  glm::vec2 value_{0.0f};
};

// A button held down for an axis or a virtual button: while pressed the axis reads pressedValue
// and the button is held; released (or disabled) they go back. Several fingers count as one.
class AxisHoldButton : public Selectable, public PointerHandler {
public:
  std::string axis;    // empty: no axis
  std::string button;  // empty: no virtual button
  float pressedValue = 1.0f;
  float releasedValue = 0.0f;

  bool IsHeld() const { return presses_ > 0; }

  unsigned HandledPointerEvents() const override { return kPointerDown | kPointerUp; }
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDisable() override;

private:
  void Release();
  int presses_ = 0;
};

// Keeps a Slider on the same entity and a virtual axis in step: moving the slider sets the axis;
// the axis changed elsewhere (a script) moves the slider. When enabled, the slider takes the
// axis's value if the axis has been set, else the axis takes the slider's.
class AxisSlider : public UiComponent {
public:
  std::string axis;

  void OnEnable() override;
  void OnFrame() override;

private:
  float lastSlider_ = 0.0f;
  float lastAxis_ = 0.0f;
};

}  // namespace sky
