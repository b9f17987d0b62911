#pragma once
// Small behaviours of the gameplay interface that belong to its layout rather than to a game
// manager: the result panel's title and five-star confetti, the keyboard and gamepad shortcuts for the HUD's buttons,
// and the open throttle of the on-screen layout.

#include <string>
#include <vector>

#include "platform/input/device_input.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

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

// Keyboard and gamepad presses that click the HUD's buttons. Each shortcut clicks the first of its
// buttons that is on screen and interactable (a panel's buttons come before the HUD's), so one key
// can mean "resume" while paused and "pause" in flight.
class HudShortcuts : public Component {
public:
  struct Shortcut {
    Key key = Key::Count;                            // Count: none
    GamepadButton padButton = GamepadButton::Count;  // Count: none
    std::vector<Ref<Button>> buttons;                // in priority order
  };
  std::vector<Shortcut> shortcuts;

  void OnFrame() override;
};

// The virtual "Throttle" axis the boost needs: the on-screen layout keeps the throttle open.
class OpenThrottle : public Component {
public:
  void OnStart() override;
};

}  // namespace sky
