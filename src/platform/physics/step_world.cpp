#include "platform/physics/step_world.h"

#include <cassert>

namespace sky::physics_internal {

void StepWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  awakeStale_ = true;
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void StepWorld::removeCollisionObject(btCollisionObject* object) {
  awakeStale_ = true;
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void StepWorld::addRigidBody(btRigidBody* body) {
  awakeStale_ = true;
  btDiscreteDynamicsWorld::addRigidBody(body);
}

void StepWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  awakeStale_ = true;
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void StepWorld::removeRigidBody(btRigidBody* body) {
  awakeStale_ = true;
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

const std::vector<btCollisionObject*>& StepWorld::Awake() {
  if (awakeStale_) {
    awake_.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      if (m_collisionObjects[i]->getActivationState() != ISLAND_SLEEPING)
        awake_.push_back(m_collisionObjects[i]);
    }
    awakeStale_ = false;
  }
#ifndef NDEBUG
  std::size_t awake = 0;
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    if (m_collisionObjects[i]->getActivationState() == ISLAND_SLEEPING) continue;
    assert(awake < awake_.size() && awake_[awake] == m_collisionObjects[i] &&
           "an object woke or slept in the world");
    ++awake;
  }
  assert(awake == awake_.size() && "an object woke or slept in the world");
#endif
  return awake_;
}

void StepWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  for (btCollisionObject* object : Awake()) {
    if (object->isActive()) updateSingleAabb(object);
  }
}

void StepWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* object : Awake()) {
    btRigidBody* body = btRigidBody::upcast(object);
    if (body && body->isKinematicObject()) body->saveKinematicState(timeStep);
  }
}

}  // namespace sky::physics_internal
