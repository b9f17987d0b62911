/*
 * Switches two optional objects on, plays the reward sound if there is a controller, and leaves a
 * task to switch the same objects off later.
 */
#include "fx/confetti.h"

#include "audio/sound_controller.h"

namespace sky {

namespace {
void SetActiveIfSet(const Ref<Entity>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void Confetti::ShowConfetti() {
  SetActiveIfSet(RawImage, true);
  SetActiveIfSet(ConfettiParticle, true);
  if (auto sound = SoundController::GetInstance()) sound->PlayRewardSound();
  StartTask(HideAfterShow());
}

Task Confetti::HideAfterShow() {
  co_await RealSeconds(kShowSeconds);
  SetActiveIfSet(RawImage, false);
  SetActiveIfSet(ConfettiParticle, false);
}

}  // namespace sky
