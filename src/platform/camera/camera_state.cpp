/*
 * Blends two camera states and turns a damping time into the share of a gap to close in one step.
 */
#include "platform/camera/camera_state.h"

#include <cmath>

namespace sky {

CameraState BlendStates(const CameraState& a, const CameraState& b, float t) {
  CameraState out;
  out.rawPosition = a.rawPosition + (b.rawPosition - a.rawPosition) * t;
  out.rawOrientation = glm::slerp(a.rawOrientation, b.rawOrientation, t);
  out.lens.fieldOfView = a.lens.fieldOfView + (b.lens.fieldOfView - a.lens.fieldOfView) * t;
  out.lens.nearClip = a.lens.nearClip + (b.lens.nearClip - a.lens.nearClip) * t;
  out.lens.farClip = a.lens.farClip + (b.lens.farClip - a.lens.farClip) * t;
  return out;
}

float DampFraction(float dampTime, float dt) {
  if (dampTime <= 0.0f) return 1.0f;
  if (dt <= 0.0f) return 0.0f;
  static const float kLogResidual = std::log(100.0f);  // 1% left after dampTime
  // Exponential decay makes the result independent of step size: with dampTime 1, two steps of 0.5
  // s each cover 0.9 and leave 0.1 * 0.1 = 1%, as one step of 1 s does.
  return 1.0f - std::exp(-kLogResidual * dt / dampTime);
}

}  // namespace sky
