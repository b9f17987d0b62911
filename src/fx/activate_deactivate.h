#pragma once
// Switches a set of objects on after a delay and off again after another, in real time; at start
// or when an interface event calls startByCall.
#include <vector>

#include "platform/scene/entity.h"

namespace sky {

class ActivateDeactivate : public Component {
public:
  std::vector<Ref<Entity>> Objects;
  float startDelay = 0.0f;    // seconds of real time before switching on
  float delayBetween = 0.0f;  // seconds of real time they stay on
  bool activateAtStart = true;

  // Runs the switch once more (a run already going carries on beside it).
  void startByCall();

  void OnStart() override;

private:
  Task Run();
};

}  // namespace sky
