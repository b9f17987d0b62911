#pragma once
// The scene's confetti burst: shows its picture and particles with the reward sound, and hides
// them two seconds of real time later (so it also plays out over a paused game).
#include "core/singleton.h"
#include "platform/scene/entity.h"

namespace sky {

class Confetti : public Singleton<Confetti> {
public:
  static constexpr double kShowSeconds = 2.0;  // real time

  Ref<Entity> RawImage;
  Ref<Entity> ConfettiParticle;

  // Hangar unlock and chest reveal. Each call hides both objects kShowSeconds after it, so a second
  // call within that time is cut short by the first one's hide.
  void ShowConfetti();

private:
  Task HideAfterShow();
};

}  // namespace sky
