/*
 * Turns the other object's position into the direction flag that the speed manager reads on its
 * physics step. Only the sign of the offset along this object's forward vector matters, not the
 * distance.
 */
#include "story/object_position_checker.h"

#include <glm/glm.hpp>

#include "gameplay/level_manager.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"

namespace sky {

int ObjectPositionChecker::Side(const glm::vec3& self, const glm::vec3& forward, const glm::vec3& other) {
  const glm::vec3 to = other - self;
  const float length = glm::length(to);
  // This avoids dividing by a near-zero length; the zero direction makes the dot product 0, hence
  // the result 0.
  const glm::vec3 direction = length < 0.00001f ? glm::vec3(0.0f) : to / length;
  // With forward (0, 0, 1), an offset of (30, 0, 40) gives 0.8 and returns 1; (30, 0, -40) gives
  // -0.8 and returns -1.
  const float dot = glm::dot(direction, forward);
  return dot > 0.0f ? 1 : dot < 0.0f ? -1 : 0;
}

void ObjectPositionChecker::OnStart() {
  referenceObject = &GetEntity();
  dollySpeedManager = GetEntity().GetComponent<DollySpeedManager>();
}

void ObjectPositionChecker::OnFrame() {
  // A level spawns the player's aircraft as it starts: compare with that one when none was set.
  if (!otherObject) {
    if (auto level = Find<LevelManager>()) otherObject = level->AirPlane;
  }
  Entity* self = referenceObject.Get();
  Entity* other = otherObject.Get();
  DollySpeedManager* speed = dollySpeedManager.Get();
  if (!self || !other || !speed) return;
  const int side =
      Side(self->GetTransform().Position(), self->GetTransform().Forward(), other->GetTransform().Position());
  if (side > 0) speed->upOrDown = true;
  if (side < 0) speed->upOrDown = false;
}

}  // namespace sky
