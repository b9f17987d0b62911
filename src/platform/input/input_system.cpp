#include "platform/input/input_system.h"

namespace sky {

InputSystem::InputSystem(Runtime& runtime, DeviceBindings bindings)
    : runtime_(runtime), bindings_(std::move(bindings)) {
  runtime_.SetService<VirtualAxes>(&buttons_);
  runtime_.SetService<JoystickAxes>(&joystick_);
  runtime_.SetService<InputSystem>(this);
  runtime_.AddSystem(*this);
}

InputSystem::~InputSystem() {
  runtime_.RemoveSystem(*this);
  if (runtime_.Service<VirtualAxes>() == &buttons_) runtime_.SetService<VirtualAxes>(nullptr);
  if (runtime_.Service<JoystickAxes>() == &joystick_) runtime_.SetService<JoystickAxes>(nullptr);
  if (runtime_.Service<InputSystem>() == this) runtime_.SetService<InputSystem>(nullptr);
}

void InputSystem::BeginFrame() {
  buttons_.BeginFrame();
  if (const auto* device = runtime_.Service<DeviceInput>()) {
    bindings_.Apply(*device, buttons_, joystick_, runtime_.GetTime().UnscaledDeltaTime());
  }
}

}  // namespace sky
