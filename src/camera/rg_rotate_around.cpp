/*
 * Holds the orbit as heading, elevation and distance, and rebuilds the whole pose from them in the
 * late frame pass. OnStart takes the angles from the authored pose; OnFrame searches for a target
 * only while there is none. A distance change runs as a task beside this and alters only the
 * radius.
 */
#include "camera/rg_rotate_around.h"

#include <algorithm>

#include "camera/slide_panel.h"
#include "platform/input/virtual_axes.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

// Euler angles come back in 0..360; a camera tilted slightly up must start at -10, not 350.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Depth first, parents before children. An inactive entity is skipped together with everything
// below it.
Entity* FindActiveTagged(const std::vector<Entity*>& entities, std::string_view tag) {
  for (Entity* entity : entities) {
    if (!entity->ActiveInTree()) continue;
    if (entity->CompareTag(tag)) return entity;
    if (Entity* found = FindActiveTagged(entity->Children(), tag)) return found;
  }
  return nullptr;
}

}  // namespace

float RG_RotateAround::ClampAngle(float angle, float min, float max) {
  // One turn at most is removed: 370 becomes 10, while 750 becomes 390 and is then clamped.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void RG_RotateAround::OnStart() {
  const glm::vec3 angles = GetTransform().EulerAngles();
  x = Signed(angles.y);
  y = Signed(angles.x);
  rotation = Transform::FromEuler({y, x, 0.0f});
  if (target) {
    position = target->GetTransform().Position() + rotation * glm::vec3(0.0f, 0.0f, -distance);
    Apply();
  }
}

void RG_RotateAround::OnFrame() {
  if (target) return;
  if (Scene* scene = GetRuntime().Scenes().ActiveScene()) target = FindActiveTagged(scene->Roots(), "Player");
}

void RG_RotateAround::OnLateFrame() {
  if (!target) return;
  const auto* axes = GetRuntime().Service<VirtualAxes>();
  const float h = axes ? axes->GetAxis("Horizontal") : 0.0f;
  // At the default xSpeed a full control adds 250 * 0.02 = 5 degrees a frame; the automatic turn
  // is scaled by frame time instead.
  if (slidePanel && slidePanel->IsDrag) {
    x += h * xSpeed * 0.02f;
  } else {
    x += rotationSpeed * GetTime().DeltaTime() * xSpeed * 0.02f;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
  }
  rotation = Transform::FromEuler({y, x, 0.0f});
  position = target->GetTransform().Position() + rotation * glm::vec3(0.0f, 0.0f, -distance);
  Apply();
}

void RG_RotateAround::Apply() {
  GetTransform().SetRotation(rotation);
  GetTransform().SetPosition(position);
}

void RG_RotateAround::SmoothDistanceTransition(float newDistance) {
  distancenew = newDistance;
  StartTask(MoveDistance());
}

Task RG_RotateAround::MoveDistance() {
  float n = 0.0f;
  while (n < 1.0f) {
    n = std::min(1.0f, n + maxLerpDuration * GetTime().DeltaTime());
    // The target is read anew each pass, so a task already running also heads for the newest
    // distance. The last pass has n at 1 and closes the whole gap.
    distance += (distancenew - distance) * n;
    co_await NextFrame();
  }
}

}  // namespace sky
