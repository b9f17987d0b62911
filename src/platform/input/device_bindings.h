#pragma once
// Keyboard and gamepad controls feeding the same named axes as the on-screen controls, so every
// control works without a touch screen. A binding writes its axis only when the device's value for
// it changes (a key pressed or released, a stick moved), the way pressing and releasing an on-screen
// button does: what scripts set stays set, and an axis reset by the game while a key is held stays 0
// until the key is pressed again.
//
// The game's controls (Default(), or FromControls for a player's own keys and buttons):
//   stick        arrows or W A S D, gamepad left stick: up climbs, right banks right. Keys ramp
//                the stick in and let it back to centre at the rates of `response`; a stick has a
//                dead zone and a response curve, so small moves are fine. Both layouts
//                get the same sense: the joystick layout's "Vertical" is +1 up, the button layout's
//                "Vertical" is -1 up (the pilot input negates the joystick's value).
//   "Boost"      Shift, gamepad right shoulder (also sets "Throttle", which boost needs)
//   "AirBrakes"  Space, gamepad left shoulder (also the button "Fire1")
//   "Rocket"     F, gamepad west button
//   "Speed"      E / Q raise / lower it by 0.5 a second, gamepad right / left trigger likewise

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/control_bindings.h"
#include "platform/input/device_input.h"
#include "platform/input/stick_response.h"
#include "platform/input/virtual_axes.h"

namespace sky {

enum class AxisLayout { Buttons, Joystick };

// A held key adds `value` to the axis; a ramped one moves there at the response's rates.
struct KeyAxisBinding {
  Key key;
  AxisLayout layout;
  std::string axis;
  float value = 1.0f;
  bool ramped = false;
};

// A gamepad stick or trigger beyond its dead zone adds value * scale.
struct PadAxisBinding {
  GamepadAxis source;
  AxisLayout layout;
  std::string axis;
  float scale = 1.0f;
  float deadZone = 0.15f;
  bool shaped = false;  // a flight stick: the response's dead zone and curve apply instead
};

// A held gamepad button adds `value`.
struct PadButtonBinding {
  GamepadButton button;
  AxisLayout layout;
  std::string axis;
  float value = 1.0f;
};

// Held keys or pressed triggers move a button-layout axis at a rate, within [min, max].
struct RampBinding {
  std::string axis;
  std::array<Key, 2> raiseKeys{Key::Count, Key::Count}, lowerKeys{Key::Count, Key::Count};  // Count: none
  GamepadAxis raiseTrigger, lowerTrigger;
  float ratePerSecond = 0.5f;
  float min = 0.0f, max = 1.0f;
};

// A key or gamepad button held is the virtual button held.
struct ButtonBinding {
  std::string button;
  std::array<Key, 2> keys{Key::Count, Key::Count};  // Count: none
  GamepadButton padButton = GamepadButton::Count;
};

class DeviceBindings {
public:
  static DeviceBindings Default();
  // The bindings of `controls`' keys and buttons (the sticks and triggers stay as in Default).
  static DeviceBindings FromControls(const ControlBindings& controls);
  // Takes the keys and buttons of `other`, keeping this one's response and what the devices last
  // wrote (a key held through a rebinding is let go as usual).
  void Rebind(const DeviceBindings& other);

  // Reads the devices and writes the axes and buttons whose device value changed. dt: real seconds.
  void Apply(const DeviceInput& device, VirtualAxes& virtualAxes, JoystickAxes& joystick, float dt);
  // The keyboard's and gamepad's own value for an axis at the last Apply, in the joystick layout's
  // sense (up +1), whatever the game has done to the named axes since; 0 for an axis never bound.
  float DeviceAxis(std::string_view axis) const;

  std::vector<KeyAxisBinding> keyAxes;
  std::vector<PadAxisBinding> padAxes;
  std::vector<PadButtonBinding> padButtons;
  std::vector<RampBinding> ramps;
  std::vector<ButtonBinding> buttons;
  StickResponse response;

private:
  std::map<std::pair<AxisLayout, std::string>, float> lastValues_;
  std::map<std::pair<AxisLayout, std::string>, float> ramped_;  // keys' ramped stick values
  std::map<std::string, bool> lastHeld_;
  // Everything the devices last wrote is zero or let go: with no key held and no gamepad, Apply
  // has nothing to write.
  bool settled_ = true;
};

}  // namespace sky
