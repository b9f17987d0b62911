#include "story/onboarding_manager.h"

#include <cmath>

#include "gameplay/game_manager.h"
#include "platform/input/virtual_axes.h"
#include "platform/scene/find.h"
#include "platform/scene/runtime.h"
#include "platform/time/time.h"

namespace sky {
namespace {

// Nearest whole number with halves to the even neighbour: 0.5 and -0.5 round to 0.
float Rounded(float value) { return std::nearbyint(value); }

// The arrow buttons stand for the stick held halfway (data/controls.json): a held one reads exactly
// 0.5 or -0.5, which rounds to 0, so rounding alone would never let an arrow button end its hint.
// A button axis counts from that deflection on; the on-screen stick's keeps the rounding.
constexpr float kHeldArrow = 0.5f;
bool ButtonPushed(float value, float sign) { return Rounded(value) == sign || value * sign >= kHeldArrow; }

void SetActive(Entity* e, bool active) {
  if (e) e->SetActive(active);
}

}  // namespace

void OnboardingManager::OnCreate() {
  if (instance && instance.Get() != this) {
    GetRuntime().Destroy(GetEntity());
    return;
  }
  instance = this;
}

std::vector<Entity*> OnboardingManager::HintObjects(OnBoardingType type) const {
  auto list = [](std::initializer_list<Ref<Entity>> refs) {
    std::vector<Entity*> out;
    for (const Ref<Entity>& r : refs) out.push_back(r.Get());
    return out;
  };
  switch (type) {
    case OnBoardingType::Throttle:
      return list({ThrottleUp});
    case OnBoardingType::TakeOff:
      return list({TakeOffHand, TakeOffHandOnButton});
    case OnBoardingType::TurnRight:
      return list({TurnRightHand, TurnRightHandOnButton});
    case OnBoardingType::TurnLeft:
      return list({TurnLeftHand, TurnLeftHandOnButton});
    case OnBoardingType::ThrottleDown:
      return list({ThrottleDown});
    case OnBoardingType::AirBrake:
      return list({AirBrakeHand});
    case OnBoardingType::Boost:
      return list({BoostHand});
    case OnBoardingType::FireRocket:
      return list({FireButton, FireHand});
  }
  return {};
}

void OnboardingManager::StartOnboarding(OnBoardingType type) {
  GetRuntime().GetTime().SetTimeScale(0.0f);
  if (auto game = Find<GameManager>()) {
    game->MutePlanesAudio = true;
    game->MutePlanesAudioOnceRun = true;
  }
  onBoardingType = type;
  SetActive(DarkPanel.Get(), true);
  for (Entity* e : HintObjects(type)) SetActive(e, true);
}

void OnboardingManager::StopOnboarding() {
  if (auto game = Find<GameManager>()) {
    game->MutePlanesAudio = false;
    game->MutePlanesAudioOnceRun = true;
    game->ChangeTimeScaleToChangedTime();
  }
  SetActive(DarkPanel.Get(), false);
  for (Entity* e : HintObjects(onBoardingType)) SetActive(e, false);
}

bool OnboardingManager::EndConditionHolds(OnBoardingType type, const VirtualAxes& buttons,
                                          const JoystickAxes& joystick) {
  switch (type) {
    case OnBoardingType::Throttle:
      return buttons.GetAxis("Speed") > 0.5f;
    // The pilot input negates the stick layout's vertical: both mean the nose pulled up.
    case OnBoardingType::TakeOff:
      return Rounded(joystick.GetAxis("Vertical")) == 1.0f ||
             ButtonPushed(buttons.GetAxis("Vertical"), -1.0f);
    case OnBoardingType::TurnRight:
      return Rounded(joystick.GetAxis("Horizontal")) == 1.0f ||
             ButtonPushed(buttons.GetAxis("Horizontal"), 1.0f);
    case OnBoardingType::TurnLeft:
      return Rounded(joystick.GetAxis("Horizontal")) == -1.0f ||
             ButtonPushed(buttons.GetAxis("Horizontal"), -1.0f);
    case OnBoardingType::ThrottleDown:
      return buttons.GetAxis("Speed") < 0.5f;
    case OnBoardingType::AirBrake:
      return buttons.GetAxis("AirBrakes") > 0.0f;
    case OnBoardingType::Boost:
      return buttons.GetAxis("Boost") > 0.0f;
    case OnBoardingType::FireRocket:
      return buttons.GetAxis("Rocket") > 0.0f;
  }
  return false;
}

}  // namespace sky
