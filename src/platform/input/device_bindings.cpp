#include "platform/input/device_bindings.h"

#include <algorithm>
#include <cmath>

namespace sky {

DeviceBindings DeviceBindings::Default() {
  DeviceBindings b;
  for (AxisLayout layout : {AxisLayout::Buttons, AxisLayout::Joystick}) {
    // Up climbs: the joystick layout reads +1 up, the button layout -1 up.
    const float up = layout == AxisLayout::Joystick ? 1.0f : -1.0f;
    for (Key key : {Key::Left, Key::A}) b.keyAxes.push_back({key, layout, "Horizontal", -1.0f, true});
    for (Key key : {Key::Right, Key::D}) b.keyAxes.push_back({key, layout, "Horizontal", 1.0f, true});
    for (Key key : {Key::Up, Key::W}) b.keyAxes.push_back({key, layout, "Vertical", up, true});
    for (Key key : {Key::Down, Key::S}) b.keyAxes.push_back({key, layout, "Vertical", -up, true});
    b.padAxes.push_back({GamepadAxis::LeftX, layout, "Horizontal", 1.0f, 0.15f, true});
    b.padAxes.push_back({GamepadAxis::LeftY, layout, "Vertical", up, 0.15f, true});
  }
  for (Key key : {Key::LeftShift, Key::RightShift}) {
    b.keyAxes.push_back({key, AxisLayout::Buttons, "Boost", 1.0f});
    b.keyAxes.push_back({key, AxisLayout::Buttons, "Throttle", 1.0f});
  }
  b.padButtons.push_back({GamepadButton::RightShoulder, AxisLayout::Buttons, "Boost", 1.0f});
  b.padButtons.push_back({GamepadButton::RightShoulder, AxisLayout::Buttons, "Throttle", 1.0f});
  b.keyAxes.push_back({Key::Space, AxisLayout::Buttons, "AirBrakes", 1.0f});
  b.padButtons.push_back({GamepadButton::LeftShoulder, AxisLayout::Buttons, "AirBrakes", 1.0f});
  b.keyAxes.push_back({Key::F, AxisLayout::Buttons, "Rocket", 1.0f});
  b.padButtons.push_back({GamepadButton::West, AxisLayout::Buttons, "Rocket", 1.0f});
  b.ramps.push_back({"Speed", Key::E, Key::Q, GamepadAxis::TriggerRight, GamepadAxis::TriggerLeft, 0.5f, 0.0f, 1.0f});
  b.buttons.push_back({"Fire1", Key::Space, GamepadButton::LeftShoulder});
  return b;
}

void DeviceBindings::Apply(const DeviceInput& device, VirtualAxes& virtualAxes, JoystickAxes& joystick, float dt) {
  // Nothing held, nothing to let go of and no gamepad: no value can change (and every frame of an
  // unattended or headless run is such a frame).
  const bool anyKeyHeld = std::any_of(keyAxes.begin(), keyAxes.end(), [&](const KeyAxisBinding& k) { return device.KeyHeld(k.key); }) ||
                          std::any_of(ramps.begin(), ramps.end(), [&](const RampBinding& r) { return device.KeyHeld(r.raiseKey) || device.KeyHeld(r.lowerKey); }) ||
                          std::any_of(buttons.begin(), buttons.end(), [&](const ButtonBinding& b) { return device.KeyHeld(b.key); });
  const bool anythingHeldBefore =
      std::any_of(lastValues_.begin(), lastValues_.end(), [](const auto& entry) { return entry.second != 0.0f; }) ||
      std::any_of(lastHeld_.begin(), lastHeld_.end(), [](const auto& entry) { return entry.second; });
  const bool ramping = std::any_of(ramped_.begin(), ramped_.end(), [](const auto& entry) { return entry.second != 0.0f; });
  if (!anyKeyHeld && !anythingHeldBefore && !ramping && !device.GamepadConnected()) return;
  // Keys first; the gamepad speaks for an axis only while no key for it is held (or a ramped
  // key's stick is still on its way back).
  std::map<std::pair<AxisLayout, std::string>, float> keys, pad;
  std::map<std::pair<AxisLayout, std::string>, bool> rampedAxes;
  for (const KeyAxisBinding& k : keyAxes) {
    float& v = keys[{k.layout, k.axis}];
    if (device.KeyHeld(k.key)) v += k.value;
    if (k.ramped) rampedAxes[{k.layout, k.axis}] = true;
  }
  for (auto& [id, target] : keys) {
    if (!rampedAxes.contains(id)) continue;
    target = std::clamp(target, -1.0f, 1.0f);
    float& now = ramped_[id];
    // Towards a held key at the rise rate; back to centre (or across it) at the return rate first.
    const bool rising = target != 0.0f && (now == 0.0f || (now > 0.0f) == (target > 0.0f)) && std::abs(target) > std::abs(now);
    const float rate = rising ? response.keyRisePerSecond : response.keyReturnPerSecond;
    const float step = rate * dt;
    const float goal = rising || target == 0.0f || (now > 0.0f) == (target > 0.0f) ? target : 0.0f;
    now = now < goal ? std::min(goal, now + step) : std::max(goal, now - step);
    target = now;
  }
  const bool padOn = device.GamepadConnected();
  for (const PadAxisBinding& p : padAxes) {
    float& v = pad[{p.layout, p.axis}];
    const float raw = padOn ? device.GamepadAxisValue(p.source) : 0.0f;
    if (p.shaped) {
      v += response.ShapePad(raw) * p.scale;
    } else if (std::abs(raw) > p.deadZone) {
      v += raw * p.scale;
    }
  }
  for (const PadButtonBinding& p : padButtons) {
    float& v = pad[{p.layout, p.axis}];
    if (padOn && device.GamepadButtonHeld(p.button)) v += p.value;
  }

  auto write = [&](const std::pair<AxisLayout, std::string>& id, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    auto [it, added] = lastValues_.try_emplace(id, 0.0f);
    if (!added && it->second == value) return;
    if (added && value == 0.0f) return;  // nothing held yet: leave the on-screen value alone
    it->second = value;
    NamedAxes& target = id.first == AxisLayout::Joystick ? static_cast<NamedAxes&>(joystick) : virtualAxes;
    target.SetAxis(id.second, value);
  };
  for (auto& [id, value] : keys) write(id, value != 0.0f ? value : pad[id]);
  for (auto& [id, value] : pad) {
    if (!keys.contains(id)) write(id, value);
  }

  for (const RampBinding& r : ramps) {
    float direction = 0.0f;
    if (device.KeyHeld(r.raiseKey)) direction += 1.0f;
    if (device.KeyHeld(r.lowerKey)) direction -= 1.0f;
    if (direction == 0.0f && padOn) {
      direction = device.GamepadAxisValue(r.raiseTrigger) - device.GamepadAxisValue(r.lowerTrigger);
      if (std::abs(direction) < 0.05f) direction = 0.0f;
    }
    if (direction == 0.0f) continue;
    virtualAxes.SetAxis(r.axis, std::clamp(virtualAxes.GetAxis(r.axis) + direction * r.ratePerSecond * dt, r.min, r.max));
  }

  for (const ButtonBinding& b : buttons) {
    const bool held = device.KeyHeld(b.key) || (padOn && device.GamepadButtonHeld(b.padButton));
    bool& last = lastHeld_[b.button];
    if (held == last) continue;
    last = held;
    if (held) {
      virtualAxes.SetButtonDown(b.button);
    } else {
      virtualAxes.SetButtonUp(b.button);
    }
  }
}

}  // namespace sky

namespace sky {

float DeviceBindings::DeviceAxis(std::string_view axis) const {
  for (AxisLayout layout : {AxisLayout::Joystick, AxisLayout::Buttons}) {
    const auto it = lastValues_.find({layout, std::string(axis)});
    if (it != lastValues_.end()) return it->second;
  }
  return 0.0f;
}

}  // namespace sky
