#pragma once
// The input services of one runtime. Construct it after the runtime (and after the DeviceInput
// service is set, if there is one) and destroy it before: it installs the services VirtualAxes,
// JoystickAxes and InputSystem, and as a runtime system it applies the device bindings at the start
// of every frame, before any physics step reads the axes.
//
//   InputSystem input(runtime);            // in the app, after runtime.SetService<DeviceInput>(...)
//   runtime.Service<VirtualAxes>()->GetAxis("Speed");

#include <cstdint>

#include "platform/input/binding_capture.h"
#include "platform/input/control_bindings.h"
#include "platform/input/device_bindings.h"
#include "platform/input/virtual_axes.h"
#include "platform/scene/runtime.h"

namespace sky {

class InputSystem final : public RuntimeSystem {
public:
  explicit InputSystem(Runtime& runtime, ControlBindings controls = ControlBindings::Defaults());
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  VirtualAxes& Buttons() { return buttons_; }
  JoystickAxes& Joystick() { return joystick_; }
  DeviceBindings& Bindings() { return bindings_; }
  const DeviceBindings& Bindings() const { return bindings_; }
  // The keyboard's and gamepad's own value for an axis (see DeviceBindings::DeviceAxis).
  float DeviceAxis(std::string_view axis) const { return bindings_.DeviceAxis(axis); }

  // Which keys and pad buttons do what; setting them rebinds the devices at once.
  const ControlBindings& Controls() const { return controls_; }
  void SetControls(ControlBindings controls);
  // Changes with every SetControls, and differs between input systems: what was shown for one
  // set of controls can be kept while it stays the same.
  std::uint64_t ControlsVersion() const { return controlsVersion_; }
  // The action's key or pad button went down this frame (never while a rebinding listens).
  bool ActionPressed(std::string_view action) const;

  // The rebinding capture, polled at frame start. While it waits the devices steer nothing, and
  // in the frame it ends ActionPressed is false, so the key it took does not also act.
  BindingCapture& Capture() { return capture_; }
  bool CaptureBusy() const;

  // Frame start: this frame's button presses, then the keyboard and gamepad (when the runtime has a
  // DeviceInput service; the app pumps its events into it before the frame).
  void BeginFrame() override;

private:
  Runtime& runtime_;
  VirtualAxes buttons_;
  JoystickAxes joystick_;
  ControlBindings controls_;
  DeviceBindings bindings_;
  BindingCapture capture_;
  long long captureEndedFrame_ = -1;
  std::uint64_t controlsVersion_ = 0;
};

}  // namespace sky
