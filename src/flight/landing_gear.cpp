/*
 * Shows or hides the wheel objects and drives an animator from the aircraft's altitude and
 * vertical speed. OnStart finds the components on the same entity, and OnFrame then moves m_State
 * between its two values; without a flight model or a rigid body it does nothing.
 */
#include "flight/landing_gear.h"

#include "platform/anim/animator.h"
#include "platform/scene/entity.h"

namespace sky {

void LandingGear::OnStart() {
  m_Rigidbody = GetEntity().GetComponent<RigidBody>();
  m_Plane = GetEntity().GetComponent<AeroplaneController>();
  m_Animator = GetEntity().GetComponent<Animator>();
}

void LandingGear::OnFrame() {
  const AeroplaneController* plane = m_Plane.Get();
  const RigidBody* body = m_Rigidbody.Get();
  if (!plane || !body) return;
  const float climb = body->Velocity().y;
  // The sign of the climb keeps the two changes apart: it cannot be above and below 0 in the same
  // frame, whatever the two altitudes are set to.
  if (m_State == GearState::Lowered && plane->Altitude() > raiseAtAltitude && climb > 0.0f) {
    m_State = GearState::Raised;
    hideTire();
  }
  if (m_State == GearState::Raised && plane->Altitude() < lowerAtAltitude && climb < 0.0f) {
    m_State = GearState::Lowered;
    showTire();
  }
  // Sent every frame, changed or not: 1 for lowered, -1 for raised.
  if (Animator* animator = m_Animator.Get()) animator->SetInteger("GearState", static_cast<int>(m_State));
}

void LandingGear::OnDisable() { showTire(); }

void LandingGear::hideTire() {
  for (const Ref<Entity>& tire : LandTires) {
    if (tire) tire->SetActive(false);
  }
}

void LandingGear::showTire() {
  for (const Ref<Entity>& tire : LandTires) {
    if (tire) tire->SetActive(true);
  }
}

}  // namespace sky
