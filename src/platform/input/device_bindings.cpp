/*
 * Turns held keys, sticks and pad buttons into named axis values and virtual button presses.
 * FromControls expands a table of controls into flat binding lists, and Apply walks those lists,
 * adding up keys and gamepad separately for each pair of layout and axis. A sum is written only
 * when it differs from the one in lastValues_. The private maps carry what the devices last gave
 * from one Apply to the next, so Rebind swaps the lists and leaves the maps alone.
 */
#include "platform/input/device_bindings.h"

#include <algorithm>
#include <cmath>

namespace sky {
namespace {

// Key::Count marks an empty slot and lies one past the end of the held array, so it is ruled out
// before KeyHeld indexes with it.
bool AnyHeld(const DeviceInput& device, const std::array<Key, 2>& keys) {
  return std::any_of(keys.begin(), keys.end(),
                     [&](Key key) { return key != Key::Count && device.KeyHeld(key); });
}

}  // namespace

DeviceBindings DeviceBindings::Default() { return FromControls(ControlBindings::Defaults()); }

DeviceBindings DeviceBindings::FromControls(const ControlBindings& controls) {
  DeviceBindings b;
  // An unknown id gives two empty slots, so the helpers below add no binding for it.
  auto keysOf = [&](const char* id) {
    const ControlAction* action = controls.Find(id);
    return action ? action->keys : std::array<Key, 2>{Key::Count, Key::Count};
  };
  // Each filled slot becomes its own binding. Two held keys of one action add up to 2, which Apply
  // clamps to 1.
  auto keyAxis = [&](const char* id, AxisLayout layout, const char* axis, float value, bool ramped) {
    for (Key key : keysOf(id)) {
      if (key != Key::Count) b.keyAxes.push_back({key, layout, axis, value, ramped});
    }
  };
  auto padButton = [&](const char* id, const char* axis) {
    const GamepadButton pad = controls.Pad(id);
    if (pad != GamepadButton::Count) b.padButtons.push_back({pad, AxisLayout::Buttons, axis, 1.0f});
  };
  for (AxisLayout layout : {AxisLayout::Buttons, AxisLayout::Joystick}) {
    // Up climbs: the joystick layout reads +1 up, the button layout -1 up.
    const float up = layout == AxisLayout::Joystick ? 1.0f : -1.0f;
    keyAxis("roll_left", layout, "Horizontal", -1.0f, true);
    keyAxis("roll_right", layout, "Horizontal", 1.0f, true);
    keyAxis("pitch_up", layout, "Vertical", up, true);
    keyAxis("pitch_down", layout, "Vertical", -up, true);
    // With the last field (shaped) true, Apply uses the response's dead zone and curve, and the
    // 0.15 here is not read.
    b.padAxes.push_back({GamepadAxis::LeftX, layout, "Horizontal", 1.0f, 0.15f, true});
    b.padAxes.push_back({GamepadAxis::LeftY, layout, "Vertical", up, 0.15f, true});
  }
  keyAxis("boost", AxisLayout::Buttons, "Boost", 1.0f, false);
  keyAxis("boost", AxisLayout::Buttons, "Throttle", 1.0f, false);
  padButton("boost", "Boost");
  padButton("boost", "Throttle");
  keyAxis("air_brakes", AxisLayout::Buttons, "AirBrakes", 1.0f, false);
  padButton("air_brakes", "AirBrakes");
  keyAxis("rocket", AxisLayout::Buttons, "Rocket", 1.0f, false);
  padButton("rocket", "Rocket");
  // At 0.5 a second over 0 to 1, a full sweep takes two seconds.
  b.ramps.push_back({"Speed", keysOf("speed_up"), keysOf("speed_down"), GamepadAxis::TriggerRight,
                     GamepadAxis::TriggerLeft, 0.5f, 0.0f, 1.0f});
  b.buttons.push_back({"Fire1", keysOf("air_brakes"), controls.Pad("air_brakes")});
  return b;
}

// Copies the lists only. Because lastValues_ and lastHeld_ survive, the next Apply can see that a
// key which no longer drives an axis left it at 1, and writes the 0.
void DeviceBindings::Rebind(const DeviceBindings& other) {
  keyAxes = other.keyAxes;
  padAxes = other.padAxes;
  padButtons = other.padButtons;
  ramps = other.ramps;
  buttons = other.buttons;
}

void DeviceBindings::Apply(const DeviceInput& device, VirtualAxes& virtualAxes, JoystickAxes& joystick,
                           float dt) {
  // Nothing held, nothing to let go of and no gamepad: no value can change (and every frame of an
  // unattended or headless run is such a frame).
  if (settled_ && !device.AnyKeyHeld() && !device.GamepadConnected()) return;
  // Keys first; the gamepad speaks for an axis only while no key for it is held (or a ramped
  // key's stick is still on its way back).
  std::map<std::pair<AxisLayout, std::string>, float> keys, pad;
  std::map<std::pair<AxisLayout, std::string>, bool> rampedAxes;
  // Indexing creates an entry of 0 for every bound axis, held or not, so a released key still
  // reaches write with its 0. Opposite keys cancel out.
  for (const KeyAxisBinding& k : keyAxes) {
    float& v = keys[{k.layout, k.axis}];
    if (device.KeyHeld(k.key)) v += k.value;
    if (k.ramped) rampedAxes[{k.layout, k.axis}] = true;
  }
  for (auto& [id, target] : keys) {
    if (!rampedAxes.contains(id)) continue;
    target = std::clamp(target, -1.0f, 1.0f);
    // The ramp's position is kept between frames. At 0.5 with the opposite key held, a return rate
    // of 4 and dt 0.1, it goes to 0.1, then to 0, and only then starts rising towards -1.
    float& now = ramped_[id];
    // Towards a held key at the rise rate; back to centre (or across it) at the return rate first.
    const bool rising = target != 0.0f && (now == 0.0f || (now > 0.0f) == (target > 0.0f)) &&
                        std::abs(target) > std::abs(now);
    const float rate =
        rising ? response.keyRisePerSecond * response.keySensitivity : response.keyReturnPerSecond;
    const float step = rate * dt;
    const float goal = rising || target == 0.0f || (now > 0.0f) == (target > 0.0f) ? target : 0.0f;
    // min and max stop the step at the goal, so the value lands on exactly 0, which the settled_
    // test below compares against.
    now = now < goal ? std::min(goal, now + step) : std::max(goal, now - step);
    target = now;
  }
  const bool padOn = device.GamepadConnected();
  for (const PadAxisBinding& p : padAxes) {
    // The entry is made even without a gamepad, so a stick that was deflected when the pad
    // disconnected is written back to 0.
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

  // Clamps and inverts before comparing, so a second boost key (sum 2, clamped to 1) is no change
  // and writes nothing. lastValues_ therefore holds the value after inversion.
  auto write = [&](const std::pair<AxisLayout, std::string>& id, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    if (response.invertPitch && id.second == "Vertical") value = -value;
    auto [it, added] = lastValues_.try_emplace(id, 0.0f);
    if (!added && it->second == value) return;
    if (added && value == 0.0f) return;  // nothing held yet: leave the on-screen value alone
    it->second = value;
    NamedAxes& target = id.first == AxisLayout::Joystick ? static_cast<NamedAxes&>(joystick) : virtualAxes;
    target.SetAxis(id.second, value);
  };
  // A key sum of 0 hands the axis to the gamepad, also when opposite keys cancel. The second loop
  // covers axes that have no key at all.
  for (auto& [id, value] : keys) write(id, value != 0.0f ? value : pad[id]);
  for (auto& [id, value] : pad) {
    if (!keys.contains(id)) write(id, value);
  }

  // Starts from the axis's current value, so it carries on from whatever a script or on-screen
  // control set. At 0.4 with a raise key held and dt 0.1 it becomes 0.45; a half-pressed trigger
  // moves it half as fast.
  for (const RampBinding& r : ramps) {
    float direction = 0.0f;
    if (AnyHeld(device, r.raiseKeys)) direction += 1.0f;
    if (AnyHeld(device, r.lowerKeys)) direction -= 1.0f;
    if (direction == 0.0f && padOn) {
      direction = device.GamepadAxisValue(r.raiseTrigger) - device.GamepadAxisValue(r.lowerTrigger);
      if (std::abs(direction) < 0.05f) direction = 0.0f;
    }
    if (direction == 0.0f) continue;
    virtualAxes.SetAxis(
        r.axis, std::clamp(virtualAxes.GetAxis(r.axis) + direction * r.ratePerSecond * dt, r.min, r.max));
  }

  // Only changes are passed on: one down and one up per hold, however many frames it lasts. A new
  // entry starts as false, so a button never held sends nothing.
  for (const ButtonBinding& b : buttons) {
    const bool held = AnyHeld(device, b.keys) ||
                      (padOn && b.padButton != GamepadButton::Count && device.GamepadButtonHeld(b.padButton));
    bool& last = lastHeld_[b.button];
    if (held == last) continue;
    last = held;
    if (held) {
      virtualAxes.SetButtonDown(b.button);
    } else {
      virtualAxes.SetButtonUp(b.button);
    }
  }

  // Recomputed after all writes, so the frame that sees a release still writes its 0 before the
  // early return can skip later frames.
  settled_ =
      std::all_of(lastValues_.begin(), lastValues_.end(), [](const auto& e) { return e.second == 0.0f; }) &&
      std::all_of(lastHeld_.begin(), lastHeld_.end(), [](const auto& e) { return !e.second; }) &&
      std::all_of(ramped_.begin(), ramped_.end(), [](const auto& e) { return e.second == 0.0f; });
}

}  // namespace sky

namespace sky {

// The joystick layout is tried first for its up +1 sense; axes bound only as buttons, such as
// "Boost", come from the second pass. An axis moved by a ramp is not recorded in lastValues_.
float DeviceBindings::DeviceAxis(std::string_view axis) const {
  for (AxisLayout layout : {AxisLayout::Joystick, AxisLayout::Buttons}) {
    const auto it = lastValues_.find({layout, std::string(axis)});
    if (it != lastValues_.end()) return it->second;
  }
  return 0.0f;
}

}  // namespace sky
