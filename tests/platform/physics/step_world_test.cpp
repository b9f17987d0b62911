// The world whose passes walk only the objects they change, and the solver that moves a body no
// contact names by its forces alone, step exactly as the library's own: the same scene in both,
// with objects added and removed on the way, gives the same bits.
#include "platform/physics/step_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace sky::physics_internal {
namespace {

// One world with its parts, stepped as the runtime steps it.
template <class World, class Solver>
struct Sim {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  Solver solver;
  World world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape slab{btVector3(20, 0.5f, 20)};
  btCompoundShape hull;  // as the runtime's bodies: a compound of colliders
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  // With a pile: the pile and the kinematic pusher. Then fliers that touch nothing for a while,
  // pushed and turned each step: a hull that dives into the slab, a hull held to a plane, and a
  // fast box.
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  static constexpr std::size_t kPusher = 6;
  bool pile;
  std::size_t firstFlier = 0;

  explicit Sim(bool withPile) : pile(withPile) {
    hull.addChildShape(btTransform(btQuaternion(0.1f, 0.2f, 0.3f), btVector3(0.2f, 0, 0)), &box);
    hull.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(-0.5f, 0.1f, 0)), &box);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
    AddStatic(slab, btVector3(0, -0.5f, 0), false);
    if (pile) {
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
    firstFlier = bodies.size();
    btRigidBody& diver = AddBody(btVector3(8, 6, 3), hull);
    diver.setLinearVelocity(btVector3(0, -2, 1));
    diver.setAngularVelocity(btVector3(1.5f, -0.5f, 2));
    diver.setCcdMotionThreshold(0.2f);
    diver.setCcdSweptSphereRadius(0.3f);
    btRigidBody& planar = AddBody(btVector3(-8, 9, -3), hull);
    planar.setLinearFactor(btVector3(1, 0, 1));
    planar.setAngularFactor(btVector3(0, 1, 0));
    planar.setDamping(0.1f, 0.4f);
    planar.setAngularVelocity(btVector3(-0.0f, 0.7f, 0));
    planar.setLinearVelocity(btVector3(0.5f, 0, 0));
    btRigidBody& dart = AddBody(btVector3(12, 6, -6), box);
    dart.setLinearVelocity(btVector3(-20, -40, 0));
    dart.setCcdMotionThreshold(0.1f);
    dart.setCcdSweptSphereRadius(0.7f);  // wider than the box: its sweep stops it short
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
  btRigidBody& AddBody(const btVector3& at) { return AddBody(at, box); }
  btRigidBody& AddBody(const btVector3& at, btCollisionShape& shape) {
    btVector3 inertia;
    shape.calculateLocalInertia(1.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    auto body = std::make_unique<btRigidBody>(info);
    body->setSleepingThresholds(0, 0);
    body->forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get(), 1, 7);
    bodies.push_back(std::move(body));
    return *bodies.back();
  }
  void Step(int step) {
    if (pile) {
      btRigidBody& pusher = *bodies[kPusher];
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
    }
    for (std::size_t i = firstFlier; i < bodies.size(); ++i) {
      const float phase = 0.1f * static_cast<float>(step + static_cast<int>(i));
      bodies[i]->applyCentralForce(btVector3(std::sin(phase), -2.0f * std::cos(phase), 0.5f));
      bodies[i]->applyTorque(btVector3(0.3f * std::cos(phase), 0.2f, -0.4f * std::sin(phase)));
    }
    world.stepSimulation(0.02f, 0, 0.02f);
  }
};

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// With the pile, something touches from the start; without it, nothing does until the fliers
// come down to the slab.
TEST(StepWorldTest, StepsTheSameBitsAsTheLibrarysWorld) {
  for (const bool pile : {true, false}) {
    SCOPED_TRACE(pile ? "with the pile" : "fliers only");
    Sim<btDiscreteDynamicsWorld, btSequentialImpulseConstraintSolver> library(pile);
    Sim<StepWorld, StepSolver> ours(pile);
    int untouchedSteps = 0;
    for (int step = 0; step < 150; ++step) {
      if (ours.dispatcher.getNumManifolds() == 0) ++untouchedSteps;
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
    // The comparison was of something happening: the pile settled and the pusher met it; the
    // diver reached the slab, and so did the dart, too fast to be met but by its sweep.
    if (pile) {
      EXPECT_LT(ours.bodies[1]->getWorldTransform().getOrigin().y(), 3.0f);
      EXPECT_GT(ours.dispatcher.getNumManifolds(), 3);
    } else {
      EXPECT_GT(untouchedSteps, 2);
      EXPECT_GT(ours.dispatcher.getNumManifolds(), 0);
    }
    EXPECT_LT(ours.bodies[ours.firstFlier]->getWorldTransform().getOrigin().y(), 1.5f);
    EXPECT_GT(ours.bodies.back()->getWorldTransform().getOrigin().y(), -1.0f);
  }
}

}  // namespace
}  // namespace sky::physics_internal
