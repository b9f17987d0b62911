// The world whose passes walk only the objects they change steps exactly as the library's own:
// the same scene in both, with objects added and removed on the way, gives the same bits.
#include "platform/physics/step_world.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace sky::physics_internal {
namespace {

// One world with its parts, stepped as the runtime steps it.
template <class World>
struct Sim {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape slab{btVector3(20, 0.5f, 20)};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;  // dynamic, then the kinematic one last

  Sim() {
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
    AddStatic(slab, btVector3(0, -0.5f, 0), false);
    AddStatic(box, btVector3(3, 1, 0), true);  // a trigger-like box the bodies pass through
    for (int i = 0; i < 6; ++i) AddBody(btVector3(0.3f * i, 1.0f + 1.2f * i, 0.1f * i));
    bodies[2]->setDamping(0.3f, 0.0f);  // the library's damping, which the runtime leaves at 0
    bodies[3]->setDamping(0.0f, 0.2f);
    btRigidBody& pusher = AddBody(btVector3(-4, 0.5f, 0));
    pusher.setCollisionFlags(pusher.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    world.removeRigidBody(&pusher);
    pusher.setMassProps(0, btVector3(0, 0, 0));
    world.addRigidBody(&pusher);
  }
  ~Sim() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
    for (auto& object : statics) world.removeCollisionObject(object.get());
  }
  void AddStatic(btCollisionShape& shape, const btVector3& at, bool trigger) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&shape);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    if (trigger)
      object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(object.get(), 2, 1);
    object->setActivationState(ISLAND_SLEEPING);
    statics.push_back(std::move(object));
  }
  btRigidBody& AddBody(const btVector3& at) {
    btVector3 inertia;
    box.calculateLocalInertia(1.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &box, inertia);
    info.m_startWorldTransform.setOrigin(at);
    auto body = std::make_unique<btRigidBody>(info);
    body->setSleepingThresholds(0, 0);
    body->forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get(), 1, 7);
    bodies.push_back(std::move(body));
    return *bodies.back();
  }
  void Step(int step) {
    btRigidBody& pusher = *bodies[6];
    btTransform pose = pusher.getWorldTransform();
    pose.getOrigin() += btVector3(0.05f, 0, 0);
    pusher.setWorldTransform(pose);
    if (step == 40) {  // the first body goes: the world's list is shuffled
      world.removeRigidBody(bodies[0].get());
    }
    if (step == 60) {  // it comes back, with a new still box beside the pile
      world.addRigidBody(bodies[0].get(), 1, 7);
      AddStatic(box, btVector3(-1, 0.5f, 2), false);
    }
    world.stepSimulation(0.02f, 0, 0.02f);
  }
};

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(StepWorldTest, StepsTheSameBitsAsTheLibrarysWorld) {
  Sim<btDiscreteDynamicsWorld> library;
  Sim<StepWorld> ours;
  for (int step = 0; step < 150; ++step) {
    library.Step(step);
    ours.Step(step);
    ASSERT_EQ(library.dispatcher.getNumManifolds(), ours.dispatcher.getNumManifolds()) << "step " << step;
    for (std::size_t i = 0; i < library.bodies.size(); ++i) {
      const btRigidBody& a = *library.bodies[i];
      const btRigidBody& b = *ours.bodies[i];
      ASSERT_TRUE(SameBits(a.getWorldTransform(), b.getWorldTransform()))
          << "step " << step << ", body " << i;
      ASSERT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity()))
          << "step " << step << ", body " << i;
      ASSERT_TRUE(SameBits(a.getAngularVelocity(), b.getAngularVelocity()))
          << "step " << step << ", body " << i;
    }
  }
  // The pile did settle, and the pusher met it: the comparison was of something happening.
  EXPECT_LT(ours.bodies[1]->getWorldTransform().getOrigin().y(), 3.0f);
  EXPECT_GT(ours.dispatcher.getNumManifolds(), 3);
}

}  // namespace
}  // namespace sky::physics_internal
