#pragma once
// Rubber-banding for a race opponent: each frame it tells the opponent's DollySpeedManager to
// speed up while the player is ahead of it and to slow down while the player is behind; exactly
// abreast it keeps doing what it did.

#include "platform/scene/component.h"
#include "story/dolly_speed_manager.h"

namespace sky {

class ObjectPositionChecker : public Component {
public:
  // ---- Scene values ----
  Ref<Entity> otherObject;  // the player's aircraft; empty: the level manager's, once it has one

  // ---- State ----
  Ref<Entity> referenceObject;               // its own object, taken at start
  Ref<DollySpeedManager> dollySpeedManager;  // found on the same object at start

  // +1 when `other` lies ahead of `self` along `forward`, -1 behind, 0 abreast (or too close to tell).
  static int Side(const glm::vec3& self, const glm::vec3& forward, const glm::vec3& other);

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace sky
