#pragma once
// An orbit camera that computes its own pose: it turns slowly around a target, or with the
// horizontal control while the player drags on its slide panel. Moves after every other update
// of the frame, so the target has already moved. Without a target it follows the object tagged
// "Player" once there is one.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"

namespace sky {

class SlidePanel;

class RG_RotateAround : public Component {
public:
  Ref<Entity> target;
  float distance = 10.0f;  // metres from the target
  float xSpeed = 250.0f;
  float ySpeed = 120.0f;     // not used
  float yMinLimit = -20.0f;  // elevation limits, degrees
  float yMaxLimit = 80.0f;
  float rotationSpeed = 0.0f;  // slow automatic turn (set by the scene)
  float x = 0.0f;              // heading, degrees
  float y = 0.0f;              // elevation, degrees
  glm::vec3 position{0.0f};    // the last computed pose
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<SlidePanel> slidePanel;  // reports dragging; needed whenever a target is set
  float distancenew = 10.0f;
  float minLerpDuration = 0.1f;
  float maxLerpDuration = 0.1f;  // the distance change's progress per second

  // Starts moving `distance` to `newDistance`.
  void SmoothDistanceTransition(float newDistance);
  // Wraps by one turn outside -360..360, then clamps to min..max.
  static float ClampAngle(float angle, float min, float max);

  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;

private:
  void Apply();
  Task MoveDistance();
};

}  // namespace sky
