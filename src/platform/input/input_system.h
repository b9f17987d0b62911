#pragma once
// The input services of one runtime. Construct it after the runtime (and after the DeviceInput
// service is set, if there is one) and destroy it before: it installs the services VirtualAxes,
// JoystickAxes and InputSystem, and as a runtime system it applies the device bindings at the start
// of every frame, before any physics step reads the axes.
//
//   InputSystem input(runtime);            // in the app, after runtime.SetService<DeviceInput>(...)
//   runtime.Service<VirtualAxes>()->GetAxis("Speed");

#include "platform/input/device_bindings.h"
#include "platform/input/virtual_axes.h"
#include "platform/scene/runtime.h"

namespace sky {

class InputSystem final : public RuntimeSystem {
public:
  explicit InputSystem(Runtime& runtime, DeviceBindings bindings = DeviceBindings::Default());
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  VirtualAxes& Buttons() { return buttons_; }
  JoystickAxes& Joystick() { return joystick_; }
  DeviceBindings& Bindings() { return bindings_; }
  // The keyboard's and gamepad's own value for an axis (see DeviceBindings::DeviceAxis).
  float DeviceAxis(std::string_view axis) const { return bindings_.DeviceAxis(axis); }

  // Frame start: this frame's button presses, then the keyboard and gamepad (when the runtime has a
  // DeviceInput service; the app pumps its events into it before the frame).
  void BeginFrame() override;

private:
  Runtime& runtime_;
  VirtualAxes buttons_;
  JoystickAxes joystick_;
  DeviceBindings bindings_;
};

}  // namespace sky
