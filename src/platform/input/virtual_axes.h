#pragma once
// Named input axes read by name. VirtualAxes are the button layout's axes and buttons, set by
// on-screen controls, scripts and the device bindings ("Horizontal", "Vertical", "Throttle", "Speed",
// "AirBrakes", "Boost", "Rocket"; button "Fire1"). JoystickAxes are the on-screen joystick's
// "Horizontal" and "Vertical". Both are runtime services installed by InputSystem.
//
// A value stays until something sets it again; an axis never set reads 0. A button press or release
// is seen (GetButtonDown / GetButtonUp) for one whole frame: the frame that starts after it.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class NamedAxes {
public:
  // The axis value, 0 for an axis never set.
  float GetAxis(std::string_view name) const;
  // Any value: each control keeps its own range (sticks -1..1, sliders 0..1).
  void SetAxis(std::string_view name, float value);
  bool HasAxis(std::string_view name) const { return Find(name) != nullptr; }

private:
  struct Axis {
    std::string name;
    float value = 0.0f;
  };
  const Axis* Find(std::string_view name) const;
  // A handful of axes, read many times a step: a short list beats a tree of string compares.
  std::vector<Axis> axes_;
};

class VirtualAxes : public NamedAxes {
public:
  void SetButtonDown(std::string_view name);
  void SetButtonUp(std::string_view name);
  // Held now.
  bool GetButton(std::string_view name) const;
  // Pressed / released just before this frame.
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;

  // Frame loop only (InputSystem): makes the presses and releases since the last call this frame's.
  void BeginFrame();

private:
  struct Button {
    bool held = false;
    bool pressedPending = false, releasedPending = false;
    bool pressed = false, released = false;
  };
  std::map<std::string, Button, std::less<>> buttons_;
};

class JoystickAxes : public NamedAxes {};

}  // namespace sky
