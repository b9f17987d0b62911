#pragma once
// A detachable part of an aircraft model. At destruction it gets a rigid body and a box collider
// (the size of its mesh, if it has one), leaves its parent and is pushed off in a random direction;
// a DamagedWing on it starts pushing and its "DamageSmoke" child effect starts playing.

#include "platform/scene/component.h"

namespace sky {

class DestroyedBodyPart : public Component {
public:
  float force = 50.0f;  // largest impulse of the push

  void Destroyed();
};

}  // namespace sky
