// Rigid bodies: the drag rule, gravity and kinematic switches, force modes, axis locks and how a
// body follows its entity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace sky::test {
namespace {

// Drives single bodies through a known number of steps and compares their velocity and position
// with values worked out by hand. Most tests add spheres with AddBody to a world without a floor,
// so no contact disturbs the sums. The later ones build entities themselves to check what ties a
// body to its scene: a kinematic pusher, a collider on a child, and a physics world that comes
// after the scene and goes before it. The expected values depend on this step length, which has to
// match the one the test world steps with.
constexpr float kDt = 0.02f;

// The collider goes on before the body. Callers that add several bodies to one world place them 5
// units apart along x, which keeps the spheres from touching.
RigidBody& AddBody(Scene& scene, const std::string& name, RigidBodyDesc desc,
                   glm::vec3 position = {0, 10, 0}) {
  Entity& e = scene.CreateEntity(name);
  e.GetTransform().localPosition = position;
  e.AddComponent<SphereCollider>();
  return e.AddComponent<RigidBody>(desc);
}

TEST(RigidBodyTest, DragDividesVelocityEachStepLinearAndAngular) {
  PhysicsTestWorld w;
  RigidBody& body = AddBody(w.GetScene(), "Ball", {.drag = 0.5f, .angularDrag = 2.0f, .useGravity = false});
  body.SetVelocity({10, 0, 0});
  body.SetAngularVelocity({0, 3, 0});
  w.Steps(10);
  // Each step divides the speed by 1 + drag * dt. Ten steps at drag 0.5 give 10 / 1.01^10, about
  // 9.053, and the spin at drag 2 gives 3 / 1.04^10, about 2.027.
  EXPECT_NEAR(body.Velocity().x, 10.0f / std::pow(1.0f + 0.5f * kDt, 10.0f), 1e-4f);
  EXPECT_NEAR(body.AngularVelocity().y, 3.0f / std::pow(1.0f + 2.0f * kDt, 10.0f), 1e-4f);
  // No drag of the library's own is left: without drag, speed is kept exactly.
  body.SetDrag(0.0f);
  // Measured afresh, since the first ten steps have already slowed the body.
  const float before = body.Velocity().x;
  w.Steps(5);
  EXPECT_FLOAT_EQ(body.Velocity().x, before);
}

TEST(RigidBodyTest, GravityAndKinematicSwitches) {
  PhysicsTestWorld w;
  RigidBody& falling = AddBody(w.GetScene(), "Falling", {.angularDrag = 0.0f}, {0, 10, 0});
  RigidBody& floating = AddBody(w.GetScene(), "Floating", {.useGravity = false}, {5, 10, 0});
  RigidBody& pinned = AddBody(w.GetScene(), "Pinned", {.isKinematic = true}, {10, 10, 0});
  // A kinematic body must ignore this force: its height is checked below to be still 10.
  pinned.AddForce({0, 100, 0});
  w.Steps(50);  // one second
  // Fifty steps of 0.02 at 9.81 per second squared add up to 9.81 units per second.
  EXPECT_NEAR(falling.Velocity().y, -9.81f, 1e-3f);
  EXPECT_FLOAT_EQ(floating.Position().y, 10.0f);
  EXPECT_FLOAT_EQ(pinned.Position().y, 10.0f);

  floating.SetUseGravity(true);
  w.Steps(1);
  EXPECT_LT(floating.Velocity().y, 0.0f);

  pinned.SetKinematic(false);
  w.Steps(1);
  // One step of gravity has to show in the position as well as the velocity, though the drop is
  // only about 9.81 * 0.02 * 0.02 = 0.004.
  EXPECT_LT(pinned.Position().y, 10.0f);
  EXPECT_EQ(falling.GetTransform().localPosition, falling.Position()) << "the entity follows its body";
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedLinear;   // velocity change after one step from 10 units along x on mass 2
  float expectedAngular;  // angular velocity change from 10 units about y, inertia 4 about y
};

class ForceModeTest : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
  PhysicsTestWorld w;
  // Mass and inertia differ so that linear and angular results cannot be mixed up, and the high
  // cap leaves room for the 10 radians per second of the VelocityChange case.
  RigidBody& body = AddBody(w.GetScene(), "Body",
                            {.mass = 2.0f,
                             .angularDrag = 0.0f,
                             .useGravity = false,
                             .inertiaTensor = {4, 4, 4},
                             .maxAngularVelocity = 1000.0f});
  body.AddForce({10, 0, 0}, GetParam().mode);
  body.AddTorque({0, 10, 0}, GetParam().mode);
  w.Steps(1);
  EXPECT_NEAR(body.Velocity().x, GetParam().expectedLinear, 1e-4f);
  EXPECT_NEAR(body.AngularVelocity().y, GetParam().expectedAngular, 1e-4f);
  w.Steps(1);
  // A force that stayed on would double the change, from 0.1 to 0.2 in the Force case.
  EXPECT_NEAR(body.Velocity().x, GetParam().expectedLinear, 1e-4f) << "forces last one step only";
}

// Force and Impulse are divided by mass or inertia, and Force and Acceleration are multiplied by
// the step. The linear changes are thus 0.1, 0.2, 5 and 10, the angular ones 0.05, 0.2, 2.5 and
// 10.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2 * kDt, 10.0f / 4 * kDt},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * kDt, 10.0f * kDt},
                      ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2, 10.0f / 4},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RigidBodyTest, AngularSpeedIsCappedAndAxisLocksHold) {
  PhysicsTestWorld w;
  RigidBody& spinner = AddBody(w.GetScene(), "Spinner",
                               {.angularDrag = 0.0f, .useGravity = false, .maxAngularVelocity = 7.0f});
  // Asks for 1000 radians per second at once, far over the cap of 7.
  spinner.AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
  // Gravity is not switched off here, so it is the lock on y that must hold the height at 10,
  // while x stays free for the push below.
  RigidBody& locked =
      AddBody(w.GetScene(), "Locked", {.constraints = kFreezePositionY | kFreezeRotation}, {5, 10, 0});
  locked.AddTorque({50, 50, 50}, ForceMode::Impulse);
  locked.AddForce({3, 0, 0}, ForceMode::VelocityChange);
  w.Steps(20);
  EXPECT_NEAR(glm::length(spinner.AngularVelocity()), 7.0f, 1e-3f);
  EXPECT_FLOAT_EQ(locked.Position().y, 10.0f);
  EXPECT_GT(locked.Position().x, 5.0f);
  EXPECT_FLOAT_EQ(glm::length(locked.AngularVelocity()), 0.0f);
}

TEST(RigidBodyTest, MovingTheEntityTeleportsTheBodyAndKeepsItsVelocity) {
  PhysicsTestWorld w;
  RigidBody& body = AddBody(w.GetScene(), "Body", {.useGravity = false});
  body.SetVelocity({0, 0, 5});
  w.Steps(1);
  // Written between steps, after the body has already moved to z = 0.1. The next step must start
  // from this pose and not from the body's old one.
  body.GetTransform().localPosition = {100, 20, 0};
  body.GetTransform().SetEulerAngles({0, 90, 0});
  w.Steps(1);
  EXPECT_NEAR(body.Position().x, 100.0f, 1e-4f);
  // One step at 5 units per second from the new z of 0. A teleport that lost the velocity would
  // leave 0 here.
  EXPECT_NEAR(body.Position().z, 5.0f * kDt, 1e-4f);
  // The turn changes where the entity faces, to +x, but not where it is heading: the velocity
  // stays along the world's z.
  EXPECT_NEAR(body.GetTransform().Forward().x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(body.Velocity().z, 5.0f);
}

TEST(RigidBodyTest, KinematicBodyMovedByItsEntityPushesDynamicBodies) {
  PhysicsTestWorld w([](Scene& scene) { MakeFloor(scene); });
  Entity& pusher = w.GetScene().CreateEntity("Pusher");
  pusher.GetTransform().localPosition = {-3, 1, 0};
  pusher.AddComponent<BoxCollider>(BoxColliderDesc{.size = {1, 2, 2}});
  pusher.AddComponent<RigidBody>(RigidBodyDesc{.isKinematic = true});
  Entity& crate = w.GetScene().CreateEntity("Crate");
  crate.GetTransform().localPosition = {0, 0.5f, 0};
  crate.AddComponent<BoxCollider>();
  auto& crateBody = crate.AddComponent<RigidBody>();
  auto& log = crate.AddComponent<ContactLog>();
  for (int i = 0; i < 100; ++i) {
    // The pusher is moved through its transform alone, from x = -3 to 2 over the loop, and its
    // speed must be derived from that: 0.05 / 0.02 = 2.5.
    pusher.GetTransform().localPosition.x += 0.05f;  // 2.5 units per second
    w.Steps(1);
  }
  EXPECT_GT(crateBody.Position().x, 1.0f);
  // Also guards the dereference below: the log stores a collision along with each such event, so
  // the search has one to find.
  ASSERT_GE(log.Count("collision:Pusher"), 1);
  // The crate may log the floor too, so the pusher's first contact is picked by name. The crate is
  // still at rest at that moment, which makes the relative speed the pusher's own.
  const auto first = std::find_if(log.collisions.begin(), log.collisions.end(),
                                  [](const Collision& c) { return c.other && c.other->Name() == "Pusher"; });
  EXPECT_NEAR(glm::length(first->relativeVelocity), 2.5f, 0.1f)
      << "a kinematic body moves at the speed it is moved";
}

TEST(RigidBodyTest, ColliderOnAChildIsPartOfTheBodyUntilThePartGetsItsOwnBody) {
  PhysicsTestWorld w;
  Entity& root = w.GetScene().CreateEntity("Plane");
  root.GetTransform().localPosition = {0, 10, 0};
  auto& body = root.AddComponent<RigidBody>(RigidBodyDesc{.useGravity = false});
  Entity& wing = w.GetScene().CreateEntity("Wing", &root);
  wing.GetTransform().localPosition = {3, 0, 0};
  auto& wingCollider = wing.AddComponent<BoxCollider>(BoxColliderDesc{.size = {4, 0.2f, 1}});
  w.Steps(1);
  // The wing has no body of its own yet, so its collider belongs to the parent's.
  EXPECT_EQ(wingCollider.AttachedBody().Get(), &body);
  EXPECT_EQ(w.Physics().StandaloneColliderCount(), 0u);
  EXPECT_GT(body.InertiaTensor().y, 0.1f) << "inertia comes from the wing's box";

  auto& wingBody = wing.AddComponent<RigidBody>();
  wing.SetParent(nullptr);
  // No step has run since the wing got its body and left its parent, so the collider must change
  // hands at once.
  EXPECT_EQ(wingCollider.AttachedBody().Get(), &wingBody);
  w.Steps(10);
  EXPECT_LT(wing.GetTransform().Position().y, 10.0f) << "the broken-off part falls";
  // The root has gravity off and must not be dragged down by the part it lost.
  EXPECT_FLOAT_EQ(root.GetTransform().Position().y, 10.0f);

  wingBody.SetEnabled(false);
  EXPECT_EQ(w.Physics().StandaloneColliderCount(), 1u) << "without a body the collider stays behind, static";
}

TEST(RigidBodyTest, WorldMadeAfterTheSceneAndGoneBeforeIt) {
  TestWorld world([](Scene& scene) {
    Entity& e = scene.CreateEntity("Ball");
    e.AddComponent<SphereCollider>();
    // No physics world exists yet, so the component itself has to hold this velocity until one
    // does.
    e.AddComponent<RigidBody>().SetVelocity({1, 0, 0});
  });
  auto& body = *world.GetScene().Find("Ball")->GetComponent<RigidBody>();
  {
    PhysicsWorld physics(world.GetRuntime());
    // Holds before the first step: making the world is enough to take in bodies that are already
    // in the scene.
    EXPECT_TRUE(body.IsSimulated());
    EXPECT_EQ(physics.BodyCount(), 1u);
    world.StepPhysicsSteps(5);
  }
  EXPECT_FALSE(body.IsSimulated());
  // Gravity changed only y during the five steps, so x must still be the 1 that was set before the
  // world existed.
  EXPECT_FLOAT_EQ(body.Velocity().x, 1.0f) << "state is kept when the world goes";
  world.StepPhysicsSteps(5);  // no world: nothing moves, nothing breaks
}

}  // namespace
}  // namespace sky::test
