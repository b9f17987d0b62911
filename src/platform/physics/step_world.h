#pragma once
// Private to platform/physics: the library's dynamics world, with its two passes over every object
// in it (new bounds, and the motion of kinematic bodies) walking only the objects that are awake.
// A collider without a body is put to sleep as it is added and moves only when its entity is
// moved (SyncFromEntities gives it new bounds then); a body never sleeps. An object's activation
// state is therefore settled while it is in the world, and the awake ones, in the world's order,
// need finding again only after an object is added or removed.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace sky::physics_internal {

class StepWorld final : public btDiscreteDynamicsWorld {
public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

  // As the library's: new bounds for every awake object, in the world's order.
  void updateAabbs() override;

protected:
  // As the library's: kinematic bodies that are not asleep keep this step's pose for their velocity.
  void saveKinematicState(btScalar timeStep) override;

private:
  // The objects not asleep, in the order of the world's list.
  const std::vector<btCollisionObject*>& Awake();

  std::vector<btCollisionObject*> awake_;
  bool awakeStale_ = true;
};

}  // namespace sky::physics_internal
