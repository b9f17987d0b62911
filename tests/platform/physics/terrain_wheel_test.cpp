// Height-field terrain and static meshes, and wheels: suspension, tyre grip, motor and brake.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_fixture.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"

namespace sky::test {
namespace {

// Builds a terrain of 33 by 33 samples over 320 units, so 32 cells of 10 units each way. Moving it
// by -160 in x and z centres it on the origin, and the lift of 2 is part of the world heights the
// tests compare. The scene owns the returned component.
TerrainCollider& MakeHills(Scene& scene) {
  TerrainDesc desc{.columns = 33, .rows = 33, .size = {320, 320}};
  // Heights go in row by row with x running fastest, so sample (x, z) lands at index z * 33 + x.
  // Swapping the loops would turn the waves from x to z.
  for (int z = 0; z < desc.rows; ++z)
    for (int x = 0; x < desc.columns; ++x) desc.heights.push_back(5.0f * std::sin(x * 0.3f) + 0.1f * z);
  Entity& terrain = scene.CreateEntity("Terrain");
  terrain.SetTag("Ground");
  terrain.GetTransform().localPosition = {-160, 2, -160};
  return terrain.AddComponent<TerrainCollider>(desc);
}

TEST(TerrainTest, RaysAndBodiesMeetTheSurfaceWhereHeightAtSaysItIs) {
  PhysicsTestWorld w;
  TerrainCollider& terrain = MakeHills(w.GetScene());
  // (0, 0) and (-150, 150) fall exactly on grid samples, while the other two lie inside cells,
  // where the ray and HeightAt must interpolate over the same surface.
  for (glm::vec2 p :
       {glm::vec2(0, 0), glm::vec2(17.3f, -41.9f), glm::vec2(-150, 150), glm::vec2(93.1f, 12.7f)}) {
    const auto hit = w.Physics().Raycast({p.x, 100, p.y}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity->Name(), "Terrain");
    EXPECT_NEAR(hit->point.y, terrain.HeightAt({p.x, 0, p.y}), 1e-3f) << p.x << "," << p.y;
  }
  Entity& ball = w.GetScene().CreateEntity("Ball");
  ball.GetTransform().localPosition = {30, 30, 30};
  ball.AddComponent<SphereCollider>();
  // Freezing x and z keeps the ball from rolling down the slope, so its height can be compared
  // with the terrain at (30, 30) where it was dropped. The drag helps it settle within the 300
  // steps.
  auto& body = ball.AddComponent<RigidBody>(
      RigidBodyDesc{.drag = 1.0f, .angularDrag = 5.0f, .constraints = kFreezePositionX | kFreezePositionZ});
  w.Steps(300);
  // The ball's centre rests about one radius, 0.5, above the surface. On a slope it touches beside
  // its lowest point and sits slightly higher, which the wide tolerance allows for.
  EXPECT_NEAR(body.Position().y, terrain.HeightAt({30, 0, 30}) + 0.5f, 0.3f);
}

TEST(MeshColliderTest, StaticMeshBlocksRaysAndIsRefusedOnADynamicBody) {
  PhysicsTestWorld w;
  // The quad climbs from y 0 at z -5 to y 5 at z 5, so its height at z 0 is 2.5. The ray at x 0, z
  // 0 comes down on the diagonal that both triangles share, where a gap between them would let it
  // through.
  MeshColliderDesc ramp{.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 5, 5}, {-5, 5, 5}},
                        .indices = {0, 2, 1, 0, 3, 2}};
  Entity& level = w.GetScene().CreateEntity("Ramp");
  level.AddComponent<MeshCollider>(ramp);
  const auto hit = w.Physics().Raycast({0, 20, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);

  Entity& crate = w.GetScene().CreateEntity("Crate");
  crate.GetTransform().localPosition = {50, 0, 0};
  // The body is attached before the mesh, so the collider meets it when it is added. The refused
  // component still exists on the entity and can be queried; it just reports that it is not
  // registered.
  crate.AddComponent<RigidBody>();
  auto& bad = crate.AddComponent<MeshCollider>(ramp);
  EXPECT_FALSE(bad.IsRegistered());
}

// A one-unit box on four wheels, 2 units apart, on a flat floor.
class WheelTest : public ::testing::Test {
protected:
  // The box is 0.5 high with its centre at 0.25, so its underside is level with the cart's origin
  // and the wheel anchors. Each wheel reaches 0.3 + 0.8 = 1.1 down from an origin at height 1.0,
  // so the springs start 0.1 compressed and hold the box clear of the floor.
  WheelTest() {
    MakeFloor(w.GetScene());
    Entity& cart = w.GetScene().CreateEntity("Cart");
    cart.GetTransform().localPosition = {0, 1.0f, 0};
    cart.AddComponent<BoxCollider>(BoxColliderDesc{.size = {2, 0.5f, 3}, .center = {0, 0.25f, 0}});
    body = &cart.AddComponent<RigidBody>(RigidBodyDesc{.mass = 1.0f, .drag = 0.0f});
    // The wheels are child entities of the cart and carry no body of their own; their forces act
    // on the cart's. Index 0 is the front left wheel, with +z as forward.
    for (glm::vec3 p : {glm::vec3(-1, 0, 1), glm::vec3(1, 0, 1), glm::vec3(-1, 0, -1), glm::vec3(1, 0, -1)}) {
      Entity& wheel = w.GetScene().CreateEntity("Wheel", &cart);
      wheel.GetTransform().localPosition = p;
      wheels.push_back(
          &wheel.AddComponent<WheelCollider>(WheelColliderDesc{.radius = 0.3f, .suspensionDistance = 0.8f}));
    }
  }
  PhysicsTestWorld w;
  // The body and the wheels are borrowed from the scene inside w, so these pointers are good only
  // while w lives.
  RigidBody* body = nullptr;
  std::vector<WheelCollider*> wheels;
};

TEST_F(WheelTest, SuspensionCarriesTheWeightWithoutContactEvents) {
  auto& log = body->GetEntity().AddComponent<ContactLog>();
  w.Steps(250);
  float load = 0.0f;
  // At rest the four spring forces together must equal the weight, 1 * 9.81, whatever the split
  // between wheels.
  for (auto* wheel : wheels) {
    EXPECT_TRUE(wheel->IsGrounded());
    load += wheel->SuspensionForce();
  }
  EXPECT_NEAR(load, 9.81f, 0.05f);
  // Each wheel compresses by its share of the weight over the spring rate.
  EXPECT_NEAR(wheels[0]->Compression(), 9.81f / 4 / 120.0f, 0.005f);
  // An uncompressed wheel would hold the origin at 1.1. With 9.81 / 4 / 120 = 0.02 of compression
  // the cart settles near 1.08.
  EXPECT_NEAR(body->Position().y, 0.8f + 0.3f - wheels[0]->Compression(), 0.01f);
  EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 1e-3f);
  EXPECT_TRUE(log.collisions.empty()) << "wheels are not collision shapes";
}

TEST_F(WheelTest, TyresHoldSidewaysAndRollForward) {
  // The cart settles on its springs first, so that the tyres carry their steady load when the
  // speed is set. The 50 steps after that make up one second.
  w.Steps(100);
  body->SetVelocity({3, 0, 4});
  w.Steps(50);
  EXPECT_NEAR(body->Velocity().x, 0.0f, 0.1f) << "side slip is gripped away";
  // Rolling on, slowed only by the rolling resistance: a quarter of g.
  EXPECT_NEAR(body->Velocity().z, 4.0f - 0.25f * 9.81f, 0.3f);
  // Rolling without slip means that spin times radius equals ground speed: at about 1.55 forward,
  // a 0.3 wheel turns at about 5.2 radians a second.
  EXPECT_NEAR(wheels[0]->SpinSpeed() * 0.3f, body->Velocity().z, 0.05f);
}

TEST_F(WheelTest, MotorDrivesBrakeStopsSmallTorqueDoesNotMoveARestingBody) {
  w.Steps(100);
  for (auto* wheel : wheels) wheel->SetMotorTorque(2.0f);
  w.Steps(100);
  EXPECT_GT(body->Velocity().z, 3.0f);
  for (auto* wheel : wheels) {
    // The small torque is already set while the brake holds, so releasing the brake later leaves
    // it as the sole drive on a body at rest.
    wheel->SetMotorTorque(0.1f);
    wheel->SetBrakeTorque(5.0f);
  }
  w.Steps(150);
  EXPECT_NEAR(body->Velocity().z, 0.0f, 0.05f);
  for (auto* wheel : wheels) wheel->SetBrakeTorque(0.0f);
  const float restZ = body->Position().z;
  // Unresisted, four wheels pushing 0.1 / 0.3 each would move the unit mass some 66 units in these
  // ten seconds, so a drift under 0.05 shows that the resistance really holds it.
  w.Steps(500);
  // 0.1 is below the rolling resistance of a quarter of the weight on a 0.3 wheel (0.25 * 2.45 * 0.3).
  EXPECT_NEAR(body->Position().z, restZ, 0.05f);
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

TEST(TerrainTest, HighestInBoundsTheTerrainUnderABoxAndIsNoneOffTheGrid) {
  PhysicsTestWorld w;
  TerrainCollider& terrain = MakeHills(w.GetScene());
  // The last two boxes sit at opposite corners of the grid: one starts on its edge at -160, the
  // other ends at 159.7, just inside 160.
  for (glm::vec2 lo :
       {glm::vec2(-3, 7), glm::vec2(40.5f, -61.2f), glm::vec2(-160, -160), glm::vec2(150, 150)}) {
    const glm::vec2 hi = lo + glm::vec2(9.7f, 4.1f);
    // The result is tested as an upper bound with no tolerance, so it may exceed the true maximum
    // but must not fall below any sampled height, even by rounding.
    const float highest = terrain.HighestIn(lo, hi);
    for (float x = lo.x; x <= hi.x; x += 0.5f)
      for (float z = lo.y; z <= hi.y; z += 0.5f)
        EXPECT_LE(terrain.HeightAt({x, 0, z}), highest) << x << "," << z;
  }
  // Minus infinity marks a box with no terrain under it. The wheel tests below rely on this, using
  // isfinite to tell whether a point is on the grid.
  EXPECT_EQ(terrain.HighestIn({200, 200}, {210, 210}), -std::numeric_limits<float>::infinity());
}

// A wheel whose ray ends just short of the ground, or just in it, over hills and over open ground
// with no terrain under it: grounded exactly when its ray meets something.
TEST(WheelReachTest, AWheelIsGroundedExactlyWhenItsRayMeetsTheGround) {
  struct Case {
    glm::vec2 where;
    float aboveReach;  // how far above the ground the ray's end is
  };
  for (const Case& c : {Case{{12.3f, -40.1f}, 0.02f}, Case{{12.3f, -40.1f}, -0.02f}, Case{{-100, 90}, 0.05f},
                        Case{{-100, 90}, -0.05f}, Case{{250, 0}, -0.5f}}) {
    PhysicsTestWorld w;
    TerrainCollider& terrain = MakeHills(w.GetScene());
    // A box of zero size asks whether the point has terrain at all. At (250, 0) it has none, so
    // height 0 stands in and the ray there ends at -0.5 without meeting anything.
    const float ground = std::isfinite(terrain.HighestIn(c.where, c.where))
                             ? terrain.HeightAt({c.where.x, 0, c.where.y})
                             : 0.0f;
    const float reach = 0.3f + 0.8f;
    Entity& cart = w.GetScene().CreateEntity("Cart");
    cart.SetLayer(kIgnoreRaycastLayer);  // the test's own ray passes the cart by, as the wheel's does
    cart.GetTransform().localPosition = {c.where.x, ground + reach + c.aboveReach, c.where.y};
    cart.AddComponent<SphereCollider>();
    // Without gravity the cart keeps the height it was given, so a margin as small as 0.02 is not
    // lost to falling during the step.
    cart.AddComponent<RigidBody>(RigidBodyDesc{.mass = 1.0f, .useGravity = false});
    Entity& wheelEntity = w.GetScene().CreateEntity("Wheel", &cart);
    auto& wheel = wheelEntity.AddComponent<WheelCollider>(
        WheelColliderDesc{.radius = 0.3f, .suspensionDistance = 0.8f});
    const glm::vec3 anchor = cart.GetTransform().Position();
    // The ray is cast before the step, from the pose the wheel starts with, because the suspension
    // may push the cart once the step has run.
    const bool rayHits = w.Physics().Raycast(anchor, {0, -1, 0}, reach).has_value();
    w.Steps(1);
    EXPECT_EQ(wheel.IsGrounded(), rayHits) << c.where.x << "," << c.where.y << " " << c.aboveReach;
    // Checks the ray itself against the case, so that wheel and ray cannot agree while both are
    // wrong.
    EXPECT_EQ(rayHits, c.aboveReach < 0.0f && std::isfinite(terrain.HighestIn(c.where, c.where)));
  }
}

// A tilted cart on three wheels over hills, a ramp, a crate and a trigger volume: each wheel meets
// the ground where a ray along its travel does (triggers pass rays by for wheels).
TEST(WheelReachTest, WheelsMeetTheNearestOfSeveralGroundsAsARayDoes) {
  // The four places put the cart above the crate, the ramp, bare hillside and the trigger zone.
  // The crate's top is at 8, 1.2 below its cart; in the zone there is nothing solid within reach,
  // so those wheels must stay ungrounded.
  for (const glm::vec3 where : {glm::vec3(0, 9.2f, 0), glm::vec3(30, 8.4f, 30), glm::vec3(-60, 6.0f, 20),
                                glm::vec3(20, 12.0f, -20)}) {
    PhysicsTestWorld w;
    MakeHills(w.GetScene());
    Entity& ramp = w.GetScene().CreateEntity("Ramp");
    ramp.GetTransform().localPosition = {30, 6.5f, 30};
    ramp.AddComponent<MeshCollider>(MeshColliderDesc{
        .vertices = {{-6, 0, -6}, {6, 0, -6}, {6, 2, 6}, {-6, 2, 6}}, .indices = {0, 2, 1, 0, 3, 2}});
    Entity& crate = w.GetScene().CreateEntity("Crate");
    crate.GetTransform().localPosition = {0, 7.0f, 0};
    crate.AddComponent<BoxCollider>(BoxColliderDesc{.size = {3, 2, 3}});
    Entity& zone = w.GetScene().CreateEntity("Zone");
    zone.GetTransform().localPosition = {20, 10.0f, -20};
    zone.AddComponent<BoxCollider>(BoxColliderDesc{.size = {8, 4, 8}, .isTrigger = true});
    Entity& cart = w.GetScene().CreateEntity("Cart");
    cart.SetLayer(kIgnoreRaycastLayer);  // the test's own rays pass the cart by, as the wheels' do
    cart.GetTransform().localPosition = where;
    cart.GetTransform().localRotation = glm::angleAxis(0.2f, glm::normalize(glm::vec3(1, 0, 0.5f)));
    cart.AddComponent<SphereCollider>(SphereColliderDesc{.radius = 0.4f});
    cart.AddComponent<RigidBody>(RigidBodyDesc{.mass = 1.0f, .useGravity = false});
    std::vector<WheelCollider*> wheels;
    std::vector<std::optional<RaycastHit>> rays;
    const WheelColliderDesc desc{.radius = 0.3f, .suspensionDistance = 1.2f};
    for (const glm::vec3 at : {glm::vec3(-1, 0, -1), glm::vec3(1, 0, -1), glm::vec3(0, 0, 1.2f)}) {
      Entity& e = w.GetScene().CreateEntity("Wheel", &cart);
      e.GetTransform().localPosition = at;
      wheels.push_back(&e.AddComponent<WheelCollider>(desc));
      // Wheels travel along the cart's own down axis, not the world's, so the tilt has to be in
      // the ray too. Its length is 0.3 + 1.2 = 1.5.
      rays.push_back(w.Physics().Raycast(e.GetTransform().Position(), -cart.GetTransform().Up(),
                                         desc.radius + desc.suspensionDistance, kDefaultRaycastLayers,
                                         TriggerQuery::Ignore));
    }
    w.Steps(1);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
      SCOPED_TRACE(testing::Message() << where.x << "," << where.z << " wheel " << i);
      ASSERT_EQ(wheels[i]->IsGrounded(), rays[i].has_value());
      if (!rays[i]) continue;
      // Compression is the part of the reach the ground takes away: a hit at distance 1.2 leaves
      // 1.5 - 1.2 = 0.3.
      EXPECT_NEAR(wheels[i]->Compression(), desc.radius + desc.suspensionDistance - rays[i]->distance, 1e-4f);
      EXPECT_LT(glm::length(wheels[i]->ContactPoint() - rays[i]->point), 1e-4f);
    }
  }
}

}  // namespace
}  // namespace sky::test
