/*
 * Owns the axes, the controls and the bindings built from them, and publishes itself and the axes
 * as runtime services. Each frame start goes either to a waiting capture or to the device
 * bindings, never to both. SetControls rebuilds the bindings from the new table.
 */
#include "platform/input/input_system.h"

namespace sky {

namespace {

// One counter serves all input systems, so no two share a version.
std::uint64_t NextControlsVersion() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

InputSystem::InputSystem(Runtime& runtime, ControlBindings controls)
    : runtime_(runtime),
      controls_(std::move(controls)),
      bindings_(DeviceBindings::FromControls(controls_)),
      controlsVersion_(NextControlsVersion()) {
  runtime_.SetService<VirtualAxes>(&buttons_);
  runtime_.SetService<JoystickAxes>(&joystick_);
  runtime_.SetService<InputSystem>(this);
  runtime_.AddSystem(*this);
}

InputSystem::~InputSystem() {
  runtime_.RemoveSystem(*this);
  // Clears a service only if it still points here, leaving a replacement installed since.
  if (runtime_.Service<VirtualAxes>() == &buttons_) runtime_.SetService<VirtualAxes>(nullptr);
  if (runtime_.Service<JoystickAxes>() == &joystick_) runtime_.SetService<JoystickAxes>(nullptr);
  if (runtime_.Service<InputSystem>() == this) runtime_.SetService<InputSystem>(nullptr);
}

void InputSystem::SetControls(ControlBindings controls) {
  controlsVersion_ = NextControlsVersion();
  controls_ = std::move(controls);
  bindings_.Rebind(DeviceBindings::FromControls(controls_));
}

bool InputSystem::CaptureBusy() const {
  return capture_.Waiting() || captureEndedFrame_ == runtime_.GetTime().FrameCount();
}

bool InputSystem::ActionPressed(std::string_view action) const {
  const auto* device = runtime_.Service<DeviceInput>();
  return device && !CaptureBusy() && controls_.Pressed(*device, action);
}

void InputSystem::BeginFrame() {
  buttons_.BeginFrame();
  const auto* device = runtime_.Service<DeviceInput>();
  if (!device) return;
  if (capture_.Waiting()) {
    // The frame number keeps CaptureBusy true for the rest of this frame, after Waiting has ended.
    if (capture_.Poll(*device)) captureEndedFrame_ = runtime_.GetTime().FrameCount();
    return;
  }
  bindings_.Apply(*device, buttons_, joystick_, runtime_.GetTime().UnscaledDeltaTime());
}

}  // namespace sky
