#pragma once
// A detachable part of an aircraft model. At destruction it gets a rigid body of kMass and a box collider
// (the size of its mesh, at least kThinnest across, if it has one), leaves its parent, is set on
// top of whatever it broke against and is pushed off in a random direction that never points
// down; a DamagedWing on it starts pushing and its "DamageSmoke" child effect starts playing.
//
// The ground has no inside: a part that once gets below a surface falls for ever. The physics
// sees contacts only at the end of each step, so while a broken-off part falls, each physics step
// looks ahead along its motion and slows its fall to land on the surface below instead of
// passing into it.

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"

namespace sky {

class DestroyedBodyPart : public Component {
public:
  // The mass of a part that breaks off, kilograms: the push of `force` throws it metres, not a
  // hundred metres up.
  static constexpr float kMass = 4.0f;
  // The thinnest box a part gets, metres: a flake of a box is hard to hold on a surface.
  static constexpr float kThinnest = 0.2f;
  // How far below a surface a part may be when the aircraft breaks up, metres: a fast aircraft is
  // a step's travel and more into what it struck before the contact is seen.
  static constexpr float kDeepestBreak = 8.0f;

  float force = 50.0f;  // largest impulse of the push

  void Destroyed();

  void OnPhysicsStep() override;

private:
  Ref<RigidBody> body_;  // set once the part has broken off
  Ref<BoxCollider> box_;
};

}  // namespace sky
