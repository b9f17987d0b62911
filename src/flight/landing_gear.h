#pragma once
// The landing gear: wheels hide on climbing through raiseAtAltitude and come back on descending
// through lowerAtAltitude, each frame. At most one change per frame; with equal altitudes it takes
// a climb to raise and a descent to lower. Disabling the gear (destruction) shows the wheels.

#include <vector>

#include "flight/aeroplane_controller.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"

namespace sky {

enum class GearState { Raised = -1, Lowered = 1 };

class LandingGear : public Component {
public:
  float raiseAtAltitude = 40.0f;
  float lowerAtAltitude = 40.0f;
  std::vector<Ref<Entity>> LandTires;  // the wheel objects

  GearState State() const { return m_State; }
  void hideTire();
  void showTire();

  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

private:
  GearState m_State = GearState::Lowered;
  Ref<RigidBody> m_Rigidbody;
  Ref<AeroplaneController> m_Plane;
  Ref<Animator> m_Animator;  // the gear animation, when the aircraft has one
};

}  // namespace sky
