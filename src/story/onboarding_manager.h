#pragma once
// The control hints of the learner levels, one manager per gameplay scene. It owns the dark panel
// and the hint graphics and knows which graphics belong to which hint. Showing a hint freezes the
// game (time scale 0) and silences the aircraft; hiding it restores the player's chosen game speed.
// The triggers in the levels (OnboardingStartStopTrigger) decide when a hint starts and ends.

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"

namespace sky {

class VirtualAxes;
class JoystickAxes;

// The kinds of hint, by the control each one teaches.
enum class OnBoardingType {
  Throttle = 0,  // the speed slider up
  TakeOff = 1,   // the stick back
  TurnRight = 2,
  TurnLeft = 3,
  ThrottleDown = 4,  // the speed slider down
  AirBrake = 5,
  Boost = 6,
  FireRocket = 7,  // the last hint of the course: firing completes the level
};

class OnboardingManager : public Component {
public:
  // The scene's manager; the first one created claims it, a later one destroys its own object.
  static inline Ref<OnboardingManager> instance;
  // The lookup of Find<OnboardingManager>(): the claimed instance.
  static Ref<OnboardingManager> GetInstance() { return instance; }

  // ---- Scene values ----
  Ref<Entity> DarkPanel;  // full-screen darkening behind every hint
  Ref<Entity> ThrottleUp, ThrottleDown, TakeOffHand, TakeOffHandOnButton, TurnRightHand,
      TurnRightHandOnButton, TurnLeftHand, TurnLeftHandOnButton, AirBrakeHand, BoostHand, FireButton,
      FireHand;

  // ---- State ----
  OnBoardingType onBoardingType = OnBoardingType::Throttle;  // the hint shown last

  // Freezes the game, silences the aircraft and shows the dark panel with the hint's graphics (only
  // the dark panel for a value outside the enumeration).
  void StartOnboarding(OnBoardingType type);
  // Hides the hint shown last and the dark panel; the aircraft's sound and the game speed return.
  void StopOnboarding();

  // Whether the player has operated the hint's control, read from the pilot-input axes: `joystick`
  // is the on-screen stick layout's, `buttons` the button layout's (and every other control's).
  static bool EndConditionHolds(OnBoardingType type, const VirtualAxes& buttons,
                                const JoystickAxes& joystick);

  void OnCreate() override;

private:
  // The graphics of one hint (none for a value outside the enumeration).
  std::vector<Entity*> HintObjects(OnBoardingType type) const;
};

}  // namespace sky
