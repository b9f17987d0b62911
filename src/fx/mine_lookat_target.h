#pragma once
// A mine that keeps turning about the vertical to face the player's aircraft, after the frame's
// movement. Disabled by its collectible when collected.
#include "platform/scene/entity.h"

namespace sky {

class MineLookatTarget : public Component {
public:
  static constexpr float kTurnRate = 50.0f;  // share of the remaining turn per second

  Ref<Entity> Target;  // the level manager's aircraft when not set

  void OnCreate() override;
  void OnStart() override;
  void OnLateFrame() override;

private:
  void TakeLevelAircraft();
};

}  // namespace sky
