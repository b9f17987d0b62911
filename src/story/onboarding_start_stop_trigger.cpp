#include "story/onboarding_start_stop_trigger.h"

#include "gameplay/level_manager.h"
#include "platform/input/virtual_axes.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"
#include "platform/scene/runtime.h"

namespace sky {

void OnboardingStartStopTrigger::OnEnable() {
  if (startType == StartType::AutoStart) StartTask(AutoStartAfterDelay());
}

Task OnboardingStartStopTrigger::AutoStartAfterDelay() {
  co_await RealSeconds(AutoStartDelay);
  // Disabled while waiting (its volume was left, the level ended): it no longer has a hint to give.
  if (Enabled()) StartHint();
}

void OnboardingStartStopTrigger::OnTriggerEnter(Entity& other) {
  if (startType != StartType::StartByTrigger || !other.CompareTag("Player") || !once) return;
  StartHint();
  once = false;
}

void OnboardingStartStopTrigger::OnTriggerExit(Entity&) {
  // A hint on screen keeps its watch: the game is frozen until it is answered.
  if (!startCheckingInput) SetEnabled(false);
}

void OnboardingStartStopTrigger::StartHint() {
  startCheckingInput = true;
  if (auto manager = Find<OnboardingManager>()) manager->StartOnboarding(onBoardingType);
}

void OnboardingStartStopTrigger::OnFrame() {
  if (!startCheckingInput) return;
  const auto* buttons = GetRuntime().Service<VirtualAxes>();
  const auto* joystick = GetRuntime().Service<JoystickAxes>();
  if (!buttons || !joystick || !OnboardingManager::EndConditionHolds(onBoardingType, *buttons, *joystick))
    return;
  if (auto manager = Find<OnboardingManager>()) manager->StopOnboarding();
  if (onBoardingType == OnBoardingType::FireRocket) {
    if (auto level = Find<LevelManager>()) level->LevelComplete();
  }
  SetEnabled(false);
  startCheckingInput = false;
}

}  // namespace sky
