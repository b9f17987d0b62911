#pragma once
// A timed chain of explosions and rocket launches, on real time (independent of pause and game
// speed), run once each time it is enabled: after `startDelay` each object of `Objects` in turn
// goes up (its wreck repainted first when DestroyMaterial is set), `delayBetween` apart; after
// `startDelayRocket` each rocket leaves its rack into the world and is switched on,
// `delayBetweenRockets` apart. Effects stay on after they have played.

#include <vector>

#include "platform/scene/component.h"

namespace sky {

class ExplosionWithDelay : public Component {
public:
  std::vector<Ref<Entity>> Objects;  // explosion effects, in order
  std::vector<Ref<Entity>> Rockets;  // rockets, in order
  float startDelay = 0.0f;
  float startDelayRocket = 0.0f;
  float delayBetween = 0.5f;
  float delayBetweenRockets = 0.5f;
  bool DestroyMaterial = false;  // repaint every mesh under the object's parent with the wreck material

  void OnEnable() override;

private:
  Task Explosions();
  Task Launches();
};

}  // namespace sky
