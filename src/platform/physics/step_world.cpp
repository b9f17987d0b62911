#include "platform/physics/step_world.h"

#include <cassert>

namespace sky::physics_internal {

StepWorld::StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                     btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  // The library made its own island manager; ours takes its place.
  if (m_ownsIslandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = &islands_;
  m_ownsIslandManager = false;
}

StepWorld::~StepWorld() = default;

void StepWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  stale_ = true;
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void StepWorld::removeCollisionObject(btCollisionObject* object) {
  stale_ = true;
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void StepWorld::addRigidBody(btRigidBody* body) {
  stale_ = true;
  btDiscreteDynamicsWorld::addRigidBody(body);
}

void StepWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  stale_ = true;
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void StepWorld::removeRigidBody(btRigidBody* body) {
  stale_ = true;
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

bool StepWorld::SolverMarks(const btCollisionObject& object) {
  // The solver's own test for a body it takes in (and marks with its place) when a contact names it.
  const btRigidBody* body = btRigidBody::upcast(&object);
  return body && (body->getInvMass() != 0.0f || body->isKinematicObject());
}

void StepWorld::Refresh() {
  if (stale_) {
    awake_.clear();
    dynamic_.clear();
    solverMarked_.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      if (object->getActivationState() != ISLAND_SLEEPING) awake_.push_back(object);
      if (!object->isStaticOrKinematicObject()) {
        dynamic_.push_back({object, i});
      } else if (SolverMarks(*object)) {
        solverMarked_.push_back(object);
      } else {
        object->setIslandTag(-1);
        object->setCompanionId(-2);
        object->setHitFraction(1.0f);
      }
    }
    stale_ = false;
  }
#ifndef NDEBUG
  std::size_t awake = 0, dynamic = 0, solverMarked = 0;
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (object->getActivationState() != ISLAND_SLEEPING) {
      assert(awake < awake_.size() && awake_[awake] == object && "an object woke or slept in the world");
      ++awake;
    }
    if (!object->isStaticOrKinematicObject()) {
      assert(dynamic < dynamic_.size() && dynamic_[dynamic].object == object &&
             dynamic_[dynamic].index == i && "an object changed kind in the world");
      ++dynamic;
    } else if (SolverMarks(*object)) {
      assert(solverMarked < solverMarked_.size() && solverMarked_[solverMarked] == object &&
             "an object changed kind in the world");
      ++solverMarked;
    } else {
      assert(object->getIslandTag() == -1 && object->getCompanionId() == -2 &&
             object->getHitFraction() == 1.0f && "a static object's island marks changed");
    }
  }
  assert(awake == awake_.size() && dynamic == dynamic_.size() && solverMarked == solverMarked_.size() &&
         "the world's objects changed unseen");
#endif
}

void StepWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  Refresh();
  for (btCollisionObject* object : awake_) {
    if (object->isActive()) updateSingleAabb(object);
  }
}

void StepWorld::saveKinematicState(btScalar timeStep) {
  Refresh();
  for (btCollisionObject* object : awake_) {
    btRigidBody* body = btRigidBody::upcast(object);
    if (body && body->isKinematicObject()) body->saveKinematicState(timeStep);
  }
}

void StepWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject()) continue;
    if (body->getLinearDamping() != 0.0f || body->getAngularDamping() != 0.0f) body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

void StepWorld::Islands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  world_.Refresh();
  int index = 0;
  for (const Dynamic& body : world_.dynamic_) {
    body.object->setIslandTag(index++);
    body.object->setCompanionId(-1);
    body.object->setHitFraction(1.0f);
  }
  for (btCollisionObject* object : world_.solverMarked_) {
    object->setCompanionId(-1);
    object->setHitFraction(1.0f);
  }
  initUnionFind(index);
  findUnions(dispatcher, world);
}

void StepWorld::Islands::storeIslandActivationState(btCollisionWorld* world) {
  btUnionFind& unionFind = getUnionFind();
  int index = 0;
  for (const Dynamic& body : world_.dynamic_) {
    body.object->setIslandTag(unionFind.find(index));
    unionFind.getElement(index).m_sz = body.index;
    body.object->setCompanionId(-1);
    ++index;
  }
  for (btCollisionObject* object : world_.solverMarked_) {
    object->setIslandTag(-1);
    object->setCompanionId(-2);
  }
}

}  // namespace sky::physics_internal
