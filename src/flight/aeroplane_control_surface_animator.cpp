/*
 * Turns the aircraft's stick inputs into rotations of its moving parts. OnStart records each
 * part's rest rotation; every frame OnFrame combines that rest rotation with the angle from
 * Deflection and moves the part a share of the way there. Without a flight model on the same
 * object nothing moves.
 */
#include "flight/aeroplane_control_surface_animator.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/entity.h"
#include "platform/time/time.h"

namespace sky {

glm::quat AeroplaneControlSurfaceAnimator::Deflection(ControlSurface::Type type, float amount,
                                                      float rollInput, float pitchInput, float yawInput) {
  using Type = ControlSurface::Type;
  const auto about = [](float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
  };
  switch (type) {
    case Type::Aileron:
      return about(amount * rollInput, {1, 0, 0});
    case Type::Elevator:
      return about(-amount * pitchInput, {1, 0, 0});
    case Type::Rudder:
      return about(amount * yawInput, {0, 1, 0});
    // A V-tail surface mixes both inputs: with amount 20, yaw 0.5 and pitch 0.5, this one stays at
    // 0 degrees and its partner turns 20.
    case Type::RuddervatorNegative:
      return about(amount * (yawInput - pitchInput), {0, 0, 1});
    case Type::RuddervatorPositive:
      return about(amount * (yawInput + pitchInput), {0, 0, 1});
  }
  return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void AeroplaneControlSurfaceAnimator::OnStart() {
  m_Plane = GetEntity().GetComponent<AeroplaneController>();
  for (ControlSurface& surface : m_ControlSurfaces) {
    // Targets build on this fixed rest rotation; building on the current one would add the
    // deflection again each frame.
    if (surface.transform) surface.originalLocalRotation = surface.transform->GetTransform().localRotation;
  }
}

void AeroplaneControlSurfaceAnimator::OnFrame() {
  const AeroplaneController* plane = m_Plane.Get();
  if (!plane) return;
  const float rollInput = plane->RollInput(), pitchInput = plane->PitchInput(), yawInput = plane->YawInput();
  // A long frame lands on the target rather than swinging past it.
  const float fraction = std::clamp(m_Smoothing * GetTime().DeltaTime(), 0.0f, 1.0f);
  for (ControlSurface& surface : m_ControlSurfaces) {
    Entity* part = surface.transform.Get();
    if (!part) continue;
    const glm::quat target = surface.originalLocalRotation *
                             Deflection(surface.type, surface.amount, rollInput, pitchInput, yawInput);
    glm::quat& local = part->GetTransform().localRotation;
    // With smoothing 5 and a 0.02 s frame the fraction is 0.1.
    local = glm::normalize(glm::slerp(local, target, fraction));
  }
}

}  // namespace sky
