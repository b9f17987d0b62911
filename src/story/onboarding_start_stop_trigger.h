#pragma once
// One hint of a learner level: when it starts (a delay after its component is enabled, or the
// player's aircraft flying into its volume) and when it ends (the first frame the player has worked
// the hinted control, read from the real axes, so a key, a pad button, the stick or a tap all end
// it). The fire-rocket hint then completes the level. Waits are in real time: they run while the
// game is frozen.
//
// Life: waiting (enabled) -> showing (checked each frame, game frozen) -> done (component disabled).
// An automatic hint starts again each time its component is enabled; a volume starts at most once.

#include "platform/scene/component.h"
#include "story/onboarding_manager.h"
#include "story/story_roles.h"

namespace sky {

class OnboardingStartStopTrigger : public Component, public OnboardingTrigger {
public:
  enum class StartType { AutoStart = 0, StartByTrigger = 1 };

  // ---- Scene values ----
  StartType startType = StartType::AutoStart;
  OnBoardingType onBoardingType = OnBoardingType::Throttle;
  float AutoStartDelay = 2.0f;  // real seconds from enabling to an automatic start

  // ---- State ----
  bool startCheckingInput = false;  // the hint shows and its end condition is watched
  bool once = true;                 // a volume start has not happened yet

  void OnEnable() override;
  void OnFrame() override;
  void OnTriggerEnter(Entity& other) override;
  // Leaving the volume ends the watching (the hint was answered or flown through).
  void OnTriggerExit(Entity& other) override;

private:
  Task AutoStartAfterDelay();
  void StartHint();
};

}  // namespace sky
