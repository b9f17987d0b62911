/*
 * Places the camera on an orbit around the follow target and turns it to face its aim target. Body
 * settles heading and position first, since Aim measures its direction from the position in the
 * state.
 */
#include "platform/camera/free_look_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/entity.h"
#include "platform/scene/transform.h"

namespace sky {

CameraOrbit FreeLookCamera::OrbitAt(float y) const {
  y = std::clamp(y, 0.0f, 1.0f);
  const CameraOrbit& top = orbits[0];
  const CameraOrbit& middle = orbits[1];
  const CameraOrbit& bottom = orbits[2];
  const CameraOrbit& a = y < 0.5f ? bottom : middle;
  const CameraOrbit& b = y < 0.5f ? middle : top;
  // Each half of the range is stretched to 0..1. With the default orbits, y = 0.25 gives t = 0.5
  // between bottom and middle: height 1.45, radius 2.15.
  const float t = y < 0.5f ? y * 2.0f : (y - 0.5f) * 2.0f;
  return {a.height + (b.height - a.height) * t, a.radius + (b.radius - a.radius) * t};
}

bool FreeLookCamera::Body(CameraState& state, float dt) {
  if (dt > 0.0f && xAxis.inputValue != 0.0f) {
    // Wraps to -180..180 so that the value stays small however long it turns: 170 plus 30 becomes
    // -160.
    xAxis.value = std::remainder(xAxis.value + xAxis.inputValue * xAxis.maxSpeed * dt, 360.0f);
  }
  if (!follow) return false;
  const Transform& target = follow->GetTransform();
  float heading = xAxis.value;
  if (headingFollowsTarget) {
    const glm::vec3 forward = target.Forward();
    heading += glm::degrees(std::atan2(forward.x, forward.z));
  }
  const CameraOrbit orbit = OrbitAt(yAxisValue);
  const glm::quat turn = Transform::FromEuler({0.0f, heading, 0.0f});
  state.rawPosition = target.Position() + turn * glm::vec3(0.0f, orbit.height, -orbit.radius);
  return true;
}

bool FreeLookCamera::Aim(CameraState& state, float) {
  const Ref<Entity>& target = lookAt ? lookAt : follow;
  if (!target) return false;
  const glm::vec3 direction = target->GetTransform().Position() - state.rawPosition;
  // Too close to give a direction: report no aim rather than build a rotation from a near-zero
  // vector.
  if (glm::dot(direction, direction) < 1e-10f) return false;
  state.rawOrientation = Transform::LookRotation(direction, {0.0f, 1.0f, 0.0f});
  return true;
}

}  // namespace sky
