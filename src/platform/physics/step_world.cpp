/*
 * Runs Bullet's simulation step with shorter walks over the world's objects. Adding or removing an
 * object marks the cached lists stale, and Refresh rebuilds them when a pass next needs them. The
 * island manager numbers the dynamic bodies from those lists and later turns the numbers into
 * island tags, so its two passes must see the same lists. Where a Bullet flag or a contact, joint
 * or sleep state calls for more, the pass falls back to Bullet's own. StepSolver then splits a
 * group into bodies that contacts or joints name, which Bullet solves, and free ones, which it
 * moves itself.
 */
#include "platform/physics/step_world.h"

#include <cassert>

namespace sky::physics_internal {

StepWorld::StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                     btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  // The library made its own island manager; ours takes its place.
  if (m_ownsIslandManager) {
    // Bullet builds its manager with placement new in aligned memory, so it is destroyed by hand
    // and then freed with the matching call.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = &islands_;
  // islands_ is a member of this object, so the base destructor must not destroy and free it.
  m_ownsIslandManager = false;
}

StepWorld::~StepWorld() = default;

void StepWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  // Only the flag is set, so a run of additions and removals costs one rebuild.
  stale_ = true;
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void StepWorld::removeCollisionObject(btCollisionObject* object) {
  // The lists hold plain pointers and positions in the world's list. A removal can leave a pointer
  // dangling and moves another object into the gap, so the lists must be rebuilt before they are
  // used again.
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
  // A collider without a body fails the upcast, and a static body has inverse mass 0 without being
  // kinematic, so both give false.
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
        // The position in the world's list is kept because storeIslandActivationState has to hand
        // it back to Bullet.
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
  // Debug builds walk the world's list with one cursor per cached list, which checks the order as
  // well as the contents. An object that slept, woke or changed kind without being taken out and
  // put back stops here. The counts after the loop catch entries left over at the end of a list.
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
  // This flag asks for sleeping objects too, and awake_ does not hold them.
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  Refresh();
  for (btCollisionObject* object : awake_) {
    // awake_ leaves out only sleeping objects, so one with simulation disabled is still in it and
    // is passed over here.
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
    // Kinematic bodies are in this list too, but their motion comes from their poses, not from
    // forces.
    if (body->isStaticOrKinematicObject()) continue;
    if (body->getLinearDamping() != 0.0f || body->getAngularDamping() != 0.0f) body->applyDamping(timeStep);
    // The foreseen pose is written to the interpolation transform, while the world transform stays
    // put until integrateTransforms. Damping comes first because the prediction uses the
    // velocities.
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

void StepWorld::createPredictiveContacts(btScalar timeStep) {
  // The last step's predictive contacts are released before new ones are made.
  releasePredictiveContacts();
  convex_.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getCollisionShape()->isConvex()) {
      convex_.push_back(body);
    } else {
      body->setHitFraction(1.0f);
    }
  }
  if (!convex_.empty())
    createPredictiveContactsInternal(convex_.data(), static_cast<int>(convex_.size()), timeStep);
}

void StepWorld::integrateTransforms(btScalar timeStep) {
  // With this flag set, Bullet makes a further pass over the predictive contacts after the move,
  // which the loop below does not do.
  if (m_applySpeculativeContactRestitution) {
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    return;
  }
  btTransform predicted;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getCollisionShape()->isConvex()) {
      // In the library's order: its sweep meets the bodies before it where they now are.
      integrateTransformsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
      continue;
    }
    body->setHitFraction(1.0f);
    if (body->isActive() && !body->isStaticOrKinematicObject()) {
      // The pose is foreseen afresh because the solver may have changed the velocities since
      // predictUnconstraintMotion.
      body->predictIntegratedTransform(timeStep, predicted);
      body->proceedToTransform(predicted);
    }
  }
}

void StepWorld::synchronizeMotionStates() {
  if (m_synchronizeAllMotionStates) {
    btDiscreteDynamicsWorld::synchronizeMotionStates();
    return;
  }
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getMotionState() && body->isActive()) synchronizeSingleMotionState(body);
  }
}

void StepWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  // A manifold counts even if it holds no contact points, so any touching or nearly touching pair
  // sends the step to Bullet's island pass.
  if (m_constraints.size() != 0 || m_dispatcher1->getNumManifolds() != 0) {
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
    return;
  }
  Refresh();
  // A lone body's island passes change nothing unless the body is falling asleep or asleep.
  alone_.clear();
  for (const Dynamic& body : dynamic_) {
    const int state = body.object->getActivationState();
    // One body about to sleep, asleep or with simulation disabled sends the whole step to Bullet.
    // A partly filled alone_ does no harm, since it is cleared on the next use.
    if (state != ACTIVE_TAG && state != DISABLE_DEACTIVATION) {
      btDiscreteDynamicsWorld::solveConstraints(solverInfo);
      return;
    }
    alone_.push_back(body.object);
  }
  m_constraintSolver->prepareSolve(getNumCollisionObjects(), 0);
  m_constraintSolver->solveGroup(alone_.data(), static_cast<int>(alone_.size()), nullptr, 0, nullptr, 0,
                                 solverInfo, m_debugDrawer, m_dispatcher1);
  m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}

void StepWorld::Islands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  world_.Refresh();
  int index = 0;
  for (const Dynamic& body : world_.dynamic_) {
    // Tags double as element numbers in the union-find, so they must run from 0 without gaps and
    // be set before findUnions joins bodies by them. In a world list of static, dynamic, static,
    // dynamic, the two dynamic bodies get tags 0 and 1, though their positions are 1 and 3.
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
  // This loop must number the bodies just as updateActivationState did. There is no Refresh here,
  // because a rebuild in between could pair bodies with the wrong elements.
  for (const Dynamic& body : world_.dynamic_) {
    body.object->setIslandTag(unionFind.find(index));
    // Joining is over by now, so the size field is reused for the body's position in the world's
    // list, by which Bullet finds the object again when it builds islands. In the example of tags
    // 0 and 1, the elements receive 1 and 3.
    unionFind.getElement(index).m_sz = body.index;
    body.object->setCompanionId(-1);
    ++index;
  }
  for (btCollisionObject* object : world_.solverMarked_) {
    object->setIslandTag(-1);
    object->setCompanionId(-2);
  }
}

namespace {

// Companion marks of a group's bodies while StepSolver sorts them (the library's solver sets every
// body of a group to -1 before it starts, and again as it writes the body back).
constexpr int kUnnamed = -4;
// Both marks must differ from the -1 and -2 used elsewhere and from the places, 0 and up, that
// Bullet's solver gives out.
constexpr int kNamed = -3;

void Name(const btCollisionObject& object) {
  // Only a body marked at the start of solveGroup changes. A static or kinematic object in a
  // manifold is not in the group and keeps its own mark.
  if (object.getCompanionId() == kUnnamed) const_cast<btCollisionObject&>(object).setCompanionId(kNamed);
}

// A body the solver would move by its forces alone when nothing names it: a dynamic rigid body
// whose gyroscopic term, if any, is the one the library sets by default.
bool MovesAlone(const btCollisionObject& object) {
  const btRigidBody* body = btRigidBody::upcast(&object);
  return body && body->getInvMass() != 0.0f &&
         !(body->getFlags() &
           (BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD));
}

// What the library's solver does to such a body: it starts from the body's velocities with zero
// corrections, finds no contact to correct them, and writes back velocity + correction + the
// step's force (and torque) impulse, and the pose it started from.
void MoveAlone(btRigidBody& body, const btContactSolverInfo& info) {
  const btScalar dt = info.m_timeStep;
  // A force of 10 on an inverse mass of 0.5 over 0.02 s adds 0.1 to the velocity.
  const btVector3 forceImpulse = body.getTotalForce() * body.getInvMass() * dt;
  btVector3 torqueImpulse = body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt;
  if (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
    torqueImpulse += body.computeGyroscopicImpulseImplicit_Body(dt);
  // The zero corrections are added as the solver adds them, for the sign of a zero.
  btVector3 linear = body.getLinearVelocity();
  btVector3 angular = body.getAngularVelocity();
  // Adding zero is not idle: it turns -0 into +0, so removing it could change the bits of the
  // result.
  linear += btVector3(0, 0, 0);
  angular += btVector3(0, 0, 0);
  body.setLinearVelocity(linear + forceImpulse);
  body.setAngularVelocity(angular + torqueImpulse);
  // The pose stays the same, but the call also advances the revision count that Bullet keeps for
  // the object, as its solver's write-back does.
  if (info.m_splitImpulse) body.setWorldTransform(btTransform(body.getWorldTransform()));
  body.setCompanionId(-1);
}

}  // namespace

btScalar StepSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                btDispatcher* dispatcher) {
  // The whole group is marked before any manifold or joint is read, since a name counts only on a
  // body already marked. With bodies A, B and C and one manifold between A and B, those two go to
  // Bullet and C is moved here.
  for (int i = 0; i < numBodies; ++i) bodies[i]->setCompanionId(kUnnamed);
  for (int i = 0; i < numManifolds; ++i) {
    Name(*manifolds[i]->getBody0());
    Name(*manifolds[i]->getBody1());
  }
  for (int i = 0; i < numConstraints; ++i) {
    Name(constraints[i]->getRigidBodyA());
    Name(constraints[i]->getRigidBodyB());
  }
  named_.clear();
  for (int i = 0; i < numBodies; ++i) {
    btCollisionObject* body = bodies[i];
    if (body->getCompanionId() == kUnnamed && MovesAlone(*body)) {
      MoveAlone(*btRigidBody::upcast(body), info);
    } else {
      // Bullet reads a mark of 0 or more as a place already given, so the mark goes back to -1
      // before its solver runs. Unnamed bodies that fail MovesAlone come this way too.
      body->setCompanionId(-1);
      named_.push_back(body);
    }
  }
  // With nothing left to solve, Bullet's setup is skipped. Manifolds or joints alone still go on,
  // even if no body of the group is named.
  if (named_.empty() && numManifolds == 0 && numConstraints == 0) return 0.0f;
  return btSequentialImpulseConstraintSolver::solveGroup(named_.data(), static_cast<int>(named_.size()),
                                                         manifolds, numManifolds, constraints, numConstraints,
                                                         info, debugDrawer, dispatcher);
}

}  // namespace sky::physics_internal
