/*
 * Each physics step works out a point behind and above the tracked object, moves part of the way
 * there and then turns towards the object. The velocity kept in the component carries the motion
 * from step to step.
 */
#include "camera/follow_camera.h"

#include <algorithm>

#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
  // No time has passed: position and velocity stay as they are.
  if (deltaTime <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it. With a smoothing time of 0.5 and a step of 0.02,
  // omega is 4, x is 0.08 and decay about 0.923.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = target + (change + temp) * decay;
  // Arriving past the target would swing back: stop on it instead.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = glm::vec3(0.0f);
  }
  return output;
}

glm::vec3 FollowCamera::WantedPosition() const {
  const Transform& target = objToTrack->GetTransform();
  return target.Position() - target.Forward() * viewDistance + glm::vec3(0.0f, 1.0f, 0.0f) * viewHeightPos;
}

void FollowCamera::OnPhysicsStep() {
  if (!objToTrack || isCockpitCamera) return;
  Transform& own = GetTransform();
  const glm::vec3 wanted = WantedPosition();
  // Smooth from where the camera was, so the smoothing time shapes the lag behind the object.
  own.SetPosition(SmoothDamp(own.Position(), wanted, CameraMovementVectorSmooth, speedOfCameraMovement,
                             GetTime().DeltaTime()));
  // Aim after moving, since the direction depends on the new position.
  own.LookAt(objToTrack->GetTransform().Position());
}

}  // namespace sky
