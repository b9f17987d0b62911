#pragma once
// A plain third-person camera the game computes itself: each physics step it heads for a point
// behind and above the tracked object, with critically damped smoothing, and looks at the object.
// In cockpit mode it leaves the camera where the aircraft carries it.

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace sky {

class FollowCamera : public Component {
public:
  Ref<Entity> objToTrack;                      // what to follow; empty: the camera stays put
  float viewDistance = 15.0f;                  // metres behind the object
  float viewHeightPos = 5.0f;                  // metres above it (world up)
  float speedOfCameraMovement = 0.5f;          // smoothing time, seconds
  bool isCockpitCamera = false;                // true: do nothing
  glm::vec3 CameraMovementVectorSmooth{0.0f};  // the smoothing velocity kept between steps

  // The point the camera heads for: behind the object along its nose, raised along world up.
  glm::vec3 WantedPosition() const;

  void OnPhysicsStep() override;
};

// Critically damped smoothing of `current` towards `target` over about `smoothTime` seconds,
// keeping `velocity` between calls; never overshoots the target.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

}  // namespace sky
