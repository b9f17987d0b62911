#pragma once
// Private to platform/physics: the library's dynamics world, with its passes over every object in
// it walking only the objects each pass changes:
// - new bounds and the motion of kinematic bodies: the awake objects. A collider without a body is
//   put to sleep as it is added and moves only when its entity is moved (SyncFromEntities gives
//   it new bounds then); a body never sleeps.
// - the simulation islands: the dynamic bodies. The library gives every static or kinematic
//   object the same marks each step (no island, no companion, a whole step's hit fraction); they
//   are given them once, as the lists are made, except the kinematic bodies, whose companion the
//   solver uses as it steps: those few are marked each step as the library does.
// - the foreseen poses for sweeping a fast body's shape against the world: the bodies of convex
//   shape. The library sweeps no other shape (every body of the runtime has a compound one), so
//   the others are only given a whole step's hit fraction, which is all the library does to them.
// - the end-of-step poses: the library foresees each body's move a second time there to clamp a
//   fast convex body at what its sweep meets; the others are only moved.
// - the motion states: the bodies that have one (the runtime's have none).
// - the solver's islands: none while nothing touches. With no contact manifold and no joint in
//   the world, each dynamic body is an island alone, and the library hands every awake one to the
//   solver in one group; those are handed over directly.
// An object's activation state and kind are settled while it is in the world (a body whose
// settings change is taken out and put back), so the lists need making again only after an object
// is added or removed.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace sky::physics_internal {

class StepWorld final : public btDiscreteDynamicsWorld {
public:
  StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
            btCollisionConfiguration* configuration);
  ~StepWorld() override;

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

  // As the library's: new bounds for every awake object, in the world's order.
  void updateAabbs() override;
  // As the library's: the islands' bodies, manifolds and joints go to the solver.
  void solveConstraints(btContactSolverInfo& solverInfo) override;
  // As the library's: awake bodies with a motion state are told their pose.
  void synchronizeMotionStates() override;

protected:
  // As the library's: kinematic bodies that are not asleep keep this step's pose for their velocity.
  void saveKinematicState(btScalar timeStep) override;
  // As the library's: each dynamic body is damped, then its pose at the step's end is foreseen.
  // Damping of 0 scales by exactly 1 and is passed over; a body must not have the library's extra
  // damping (it is off unless asked for as the body is made, and the runtime never asks).
  void predictUnconstraintMotion(btScalar timeStep) override;
  // As the library's: the bodies of convex shape are swept, the others given a whole step's hit
  // fraction.
  void createPredictiveContacts(btScalar timeStep) override;
  // As the library's: each dynamic body moves to its pose at the step's end, a fast one of convex
  // shape no further than its sweep allows.
  void integrateTransforms(btScalar timeStep) override;

private:
  // The library's island passes over the dynamic bodies alone, to the same marks.
  class Islands final : public btSimulationIslandManager {
  public:
    explicit Islands(StepWorld& world) : world_(world) {}
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

  private:
    StepWorld& world_;
  };
  struct Dynamic {
    btCollisionObject* object;
    int index;  // in the world's list
  };

  // Makes the lists again when an object has come or gone since.
  void Refresh();
  // True when the solver takes in the object (static or kinematic to the islands) as one of its
  // bodies when a contact names it, marking it as it steps.
  static bool SolverMarks(const btCollisionObject& object);

  Islands islands_{*this};
  std::vector<btCollisionObject*> awake_;         // not asleep, in the order of the world's list
  std::vector<Dynamic> dynamic_;                  // neither static nor kinematic, in the same order
  std::vector<btCollisionObject*> solverMarked_;  // the others the solver may mark
  std::vector<btRigidBody*> convex_;              // scratch of createPredictiveContacts
  std::vector<btCollisionObject*> alone_;         // scratch of solveConstraints
  bool stale_ = true;
};

// The library's solver, with each body of a group that no contact or joint of the group names
// moved by the step's forces alone, as the solver would move it (the same sums in the same order)
// without making it one of its bodies. Such a body takes no part in the solver's sums for the
// others, so what they get is unchanged.
class StepSolver final : public btSequentialImpulseConstraintSolver {
public:
  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                      int numManifolds, btTypedConstraint** constraints, int numConstraints,
                      const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                      btDispatcher* dispatcher) override;

private:
  std::vector<btCollisionObject*> named_;  // scratch: the bodies left to the library's solver
};

}  // namespace sky::physics_internal
