#include "camera/rotate_around_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/input/virtual_axes.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

void RotateAroundCamera::OnCreate() {
  freeLookCamera = GetEntity().GetComponent<FreeLookCamera>();
  if (freeLookCamera) currentXAxisValue = freeLookCamera->xAxis.value;
}

void RotateAroundCamera::OnFrame() {
  if (!freeLookCamera) return;
  const auto* axes = GetRuntime().Service<VirtualAxes>();
  const float h = axes ? axes->GetAxis("Horizontal") : 0.0f;
  // The wanted heading is not accumulated: letting go returns the camera to its rest heading.
  const float wanted = h != 0.0f ? targetXAxisValue * RotateSensitivity * h : targetXAxisValue;
  const float fraction = std::clamp(GetTime().DeltaTime() * lerpSpeed, 0.0f, 1.0f);
  currentXAxisValue += (wanted - currentXAxisValue) * fraction;
  freeLookCamera->xAxis.value = currentXAxisValue;
}

float RotateAroundCamera::TransitionDuration(float distance) const {
  const float radius = freeLookCamera ? freeLookCamera->orbits[1].radius : distance;
  return minLerpDuration + (maxLerpDuration - minLerpDuration) * std::min(std::abs(distance - radius), 1.0f);
}

void RotateAroundCamera::SmoothDistanceTransition(float distance) {
  distancenew = distance;
  StartTask(MoveRadius(distance));
}

Task RotateAroundCamera::MoveRadius(float target) {
  if (!freeLookCamera) co_return;
  const float duration = TransitionDuration(target);
  float elapsed = 0.0f;
  while (elapsed < duration) {
    if (!freeLookCamera) co_return;
    const float dt = GetTime().DeltaTime();
    float& radius = freeLookCamera->orbits[1].radius;
    radius += (target - radius) * std::clamp(elapsed / duration * dt, 0.0f, 1.0f);
    elapsed += dt;
    co_await NextFrame();
  }
  // The glide alone covers only part of the way; the camera must end at the aircraft's distance
  // or a large model stays framed from a small one's distance. Only the newest request lands.
  if (freeLookCamera && target == distancenew) freeLookCamera->orbits[1].radius = target;
}

}  // namespace sky
