/*
 * Re-parents objects while keeping their place in the world, so attaching or detaching causes no
 * jump.
 */
#include "gameplay/make_child.h"

#include "platform/scene/entity.h"

namespace sky {

void MakeChild::OnTriggerEnter(Entity& other) {
  // Other colliders do not use up the single attachment.
  if (once || !other.CompareTag("Player")) return;
  other.SetParent(&GetEntity(), true);
  once = true;
}

void RemoveParent::RemoveParentFromThisObject() { GetEntity().SetParent(nullptr, true); }

}  // namespace sky
