#pragma once
// Set pieces that carry the player's aircraft along. MakeChild: the first time the aircraft's
// collider enters this trigger, the aircraft becomes a child of this object and moves with it
// until something detaches it. RemoveParent: an operation for a scene or animation event that
// puts its own object back into the world, where it is.

#include "platform/scene/component.h"

namespace sky {

class MakeChild : public Component {
public:
  bool once = false;  // the aircraft has been taken

  void OnTriggerEnter(Entity& other) override;
};

class RemoveParent : public Component {
public:
  void RemoveParentFromThisObject();
};

}  // namespace sky
