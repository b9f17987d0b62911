/*
 * Records the view's height at the target once, then solves the same triangle each frame for the
 * angle that keeps that height at the current distance.
 */
#include "camera/dolly_zoom.h"

#include <cmath>
#include <glm/glm.hpp>

#include "platform/scene/entity.h"

namespace sky {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

float DollyZoom::ComputeFrustumHeight(float distance) const {
  const float fieldOfView = camera ? camera->lens.fieldOfView : CameraLens{}.fieldOfView;
  return 2.0f * distance * std::tan(fieldOfView * 0.5f * kPi / 180.0f);
}

float DollyZoom::ComputeFieldOfView(float height, float distance) {
  // A target on the camera fills the whole view (and 0 / 0 must not reach the lens).
  if (distance <= 0.0f) return 180.0f;
  // Half the height over the distance is the tangent of half the angle: 10 m seen from 5 m needs
  // 90 degrees, from 10 m about 53.
  return 2.0f * std::atan(height * 0.5f / distance) * kDegreesPerRadian;
}

float DollyZoom::DistanceToTarget() const {
  return glm::distance(GetTransform().Position(), target->GetTransform().Position());
}

void DollyZoom::OnCreate() {
  // Must come before the height, which is computed from this camera's lens.
  camera = GetEntity().GetComponent<VirtualCameraBase>();
  if (target) initialFrustumHeight = ComputeFrustumHeight(DistanceToTarget());
}

void DollyZoom::OnFrame() {
  if (!camera || !target) return;
  camera->lens.fieldOfView = ComputeFieldOfView(initialFrustumHeight, DistanceToTarget());
}

}  // namespace sky
