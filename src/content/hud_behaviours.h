#pragma once
// Small behaviours of the gameplay interface that belong to its layout rather than to a game
// manager: the result panel's title and five-star confetti, the keyboard and gamepad shortcuts for the HUD's
// buttons, and the open throttle of the on-screen layout.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/control_bindings.h"
#include "platform/input/device_input.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sky {

// Writes "LEVEL COMPLETE" or "LEVEL FAILED" into the result panel's title as the result says,
// and under a failure what lost the flight.
class ResultTitle : public Component {
public:
  Ref<Text> title;
  Ref<Text> reason;

  // What lost the current flight: a rival first over the finish, else what destroyed the
  // aircraft; empty when nothing says (a skipped level).
  static std::string LossReason();

  void OnFrame() override;
};

// Bursts the scene's confetti when the result's last star comes up (a five-star flight), once
// per showing of that star.
class FiveStarConfetti : public Component {
public:
  Ref<Entity> lastStar;

  void OnEnable() override { shown_ = false; }
  void OnFrame() override;

private:
  bool shown_ = false;
};

// Keyboard and gamepad presses that click the HUD's buttons. Each shortcut is a control of the
// input's bindings ("camera", "pause"); its key or pad button clicks the first of its buttons that
// is on screen and interactable (a panel's buttons come before the HUD's), so one key can mean
// "resume" while paused and "pause" in flight. Once the keyboard or the gamepad has been used, each
// button with a "Hint" child text shows its key or pad button there, as bound now; the pointer used
// again hides them.
class HudShortcuts : public Component {
public:
  enum class Device { None, Keyboard, Gamepad };

  struct Shortcut {
    std::string action;                // a ControlBindings action id
    std::vector<Ref<Button>> buttons;  // in priority order
  };
  std::vector<Shortcut> shortcuts;
  // Controls that the device bindings drive themselves (held buttons): only their hints are shown.
  struct Hint {
    std::string action;   // a ControlBindings action id
    Ref<Entity> control;  // the hint is its "Hint" child text
  };
  std::vector<Hint> hints;

  void OnFrame() override;
  Device LastUsed() const { return lastUsed_; }

private:
  void ShowHints(const ControlBindings& controls, std::uint64_t version);
  Device lastUsed_ = Device::None;
  Device shown_ = Device::None;
  std::uint64_t shownFor_ = 0;  // InputSystem::ControlsVersion the hints were written for (0: none)
};

// Shows the flight stick's value on the on-screen stick's knob, whichever device gives it (the
// keys, a gamepad, a finger): on the stick's own entity, next to its OnScreenJoystick.
class StickKnob : public Component {
public:
  Ref<UiRect> knob;

  void OnLateFrame() override;
};

// The virtual "Throttle" axis the boost needs: the on-screen layout keeps the throttle open.
class OpenThrottle : public Component {
public:
  void OnStart() override;
};

}  // namespace sky
