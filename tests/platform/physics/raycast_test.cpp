// Ray casts: nearest hit, layer masks (layer 2 skipped by default), triggers, unlimited length.
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

namespace sky::test {
namespace {

class RaycastTest : public ::testing::Test {
protected:
  RaycastTest() {
    MakeFloor(w.GetScene());
    Entity& zone = w.GetScene().CreateEntity("Zone");
    zone.GetTransform().localPosition = {0, 20, 0};
    zone.AddComponent<BoxCollider>(BoxColliderDesc{.size = {10, 2, 10}, .isTrigger = true});
    Entity& shelf = w.GetScene().CreateEntity("Shelf");
    shelf.GetTransform().localPosition = {0, 10, 0};
    shelf.SetLayer(kIgnoreRaycastLayer);
    shelf.AddComponent<BoxCollider>(BoxColliderDesc{.size = {10, 1, 10}});
  }
  std::optional<RaycastHit> Down(std::uint32_t mask = kDefaultRaycastLayers,
                                 TriggerQuery q = TriggerQuery::UseGlobal) {
    return w.Physics().Raycast({0, 50, 0}, {0, -1, 0}, PhysicsWorld::kUnlimited, mask, q);
  }
  PhysicsTestWorld w;
};

TEST_F(RaycastTest, TriggersStopRaysByTheGlobalSettingUnlessTheCallSaysOtherwise) {
  ASSERT_TRUE(Down());
  EXPECT_EQ(Down()->entity->Name(), "Zone");
  EXPECT_NEAR(Down()->distance, 29.0f, 1e-3f);
  EXPECT_EQ(Down(kDefaultRaycastLayers, TriggerQuery::Ignore)->entity->Name(), "Floor");
  w.Physics().SetTriggersStopRays(false);
  EXPECT_EQ(Down()->entity->Name(), "Floor");
  EXPECT_EQ(Down(kDefaultRaycastLayers, TriggerQuery::Collide)->entity->Name(), "Zone");
}

TEST_F(RaycastTest, IgnoreRaycastLayerIsSkippedByDefaultOnly) {
  w.Physics().SetTriggersStopRays(false);
  EXPECT_EQ(Down()->entity->Name(), "Floor");
  const auto all = Down(kAllLayers);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->entity->Name(), "Shelf");
  EXPECT_NEAR(all->point.y, 10.5f, 1e-3f);
  EXPECT_FALSE(Down(1u << 5)) << "nothing on layer 5";
}

TEST_F(RaycastTest, LengthLimitZeroDirectionAndBodyChildrenByLayer) {
  w.Physics().SetTriggersStopRays(false);
  EXPECT_FALSE(w.Physics().Raycast({0, 50, 0}, {0, -1, 0}, 30.0f));
  EXPECT_FALSE(w.Physics().Raycast({0, 50, 0}, {0, 0, 0}));
  // A body whose own collider is on the ignore layer does not see itself from inside.
  Entity& plane = w.GetScene().CreateEntity("Plane");
  plane.GetTransform().localPosition = {0, 30, 0};
  plane.AddComponent<RigidBody>(RigidBodyDesc{.useGravity = false});
  Entity& hull = w.GetScene().CreateEntity("Hull", &plane);
  hull.SetLayer(kIgnoreRaycastLayer);
  hull.AddComponent<BoxCollider>(BoxColliderDesc{.size = {2, 2, 2}});
  w.Steps(1);
  EXPECT_EQ(Down()->entity->Name(), "Floor");
  const auto hit = Down(kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity->Name(), "Hull");
  EXPECT_EQ(hit->body->GetEntity().Name(), "Plane");
}

struct ShapeCase {
  const char* name;
  std::function<void(Entity&)> add;
  float topY;  // where a ray from above meets the shape, entity at the origin scaled by 2 on y
};

class ShapeRayTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeRayTest, RaysMeetEachShapeAtItsScaledSurface) {
  PhysicsTestWorld w;
  Entity& e = w.GetScene().CreateEntity("Shape");
  e.GetTransform().localScale = {1, 2, 1};
  GetParam().add(e);
  const auto hit = w.Physics().Raycast({0, 50, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  // Rays meet convex shapes to within a hundredth of a unit (the library's convex cast).
  EXPECT_NEAR(hit->point.y, GetParam().topY, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTest,
    ::testing::Values(
        ShapeCase{"Box",
                  [](Entity& e) {
                    e.AddComponent<BoxCollider>(BoxColliderDesc{.size = {1, 3, 1}, .center = {0, 1, 0}});
                  },
                  2.0f * (1.0f + 1.5f)},
        ShapeCase{"Sphere",
                  [](Entity& e) { e.AddComponent<SphereCollider>(SphereColliderDesc{.radius = 1.5f}); },
                  3.0f},  // the largest scale makes the radius
        ShapeCase{"Capsule",
                  [](Entity& e) {
                    e.AddComponent<CapsuleCollider>(CapsuleColliderDesc{.radius = 0.5f, .height = 3.0f});
                  },
                  3.0f}),  // 3 units end to end, doubled along its axis
    [](const auto& info) { return std::string(info.param.name); });

TEST(RaycastPrecisionTest, UnlimitedRayKeepsDistancesPreciseFarAway) {
  PhysicsTestWorld w([](Scene& scene) { MakeFloor(scene); });
  const auto hit = w.Physics().Raycast({3, 4321.25f, 3}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4321.25f, 1e-2f);
}

}  // namespace
}  // namespace sky::test
