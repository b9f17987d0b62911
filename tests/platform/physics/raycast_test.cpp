// Ray casts: nearest hit, layer masks (layer 2 skipped by default), triggers, unlimited length.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "physics_fixture.h"
#include "platform/physics/terrain_collider.h"

namespace sky::test {
namespace {

// Casts rays straight down into small worlds and checks what they meet first. The fixture stacks a
// floor, a shelf on the ignore layer and a trigger box over the origin, so each choice of mask and
// trigger query lets the ray through to a different entity. The shape tests run one ray per
// collider kind against a scaled entity. The last two tests build the same kind of scene at larger
// size, then ask Raycast and DistanceBelow the same question from thousands of origins and demand
// equal answers, bit for bit.
class RaycastTest : public ::testing::Test {
protected:
  RaycastTest() {
    MakeFloor(w.GetScene());
    Entity& zone = w.GetScene().CreateEntity("Zone");
    zone.GetTransform().localPosition = {0, 20, 0};
    zone.AddComponent<BoxCollider>(BoxColliderDesc{.size = {10, 2, 10}, .isTrigger = true});
    Entity& shelf = w.GetScene().CreateEntity("Shelf");
    shelf.GetTransform().localPosition = {0, 10, 0};
    // On this layer the default mask passes through the shelf to the floor, and only a mask that
    // names the layer can return it.
    shelf.SetLayer(kIgnoreRaycastLayer);
    shelf.AddComponent<BoxCollider>(BoxColliderDesc{.size = {10, 1, 10}});
  }
  // The ray starts at y = 50 over the middle of the stack, so a hit's distance is 50 minus the
  // height of the top face: 29 for the zone, 39.5 for the shelf and 50 for the floor.
  std::optional<RaycastHit> Down(std::uint32_t mask = kDefaultRaycastLayers,
                                 TriggerQuery q = TriggerQuery::UseGlobal) {
    return w.Physics().Raycast({0, 50, 0}, {0, -1, 0}, PhysicsWorld::kUnlimited, mask, q);
  }
  // Made before the constructor's body runs and without a build callback, so the colliders join a
  // scene whose physics world already exists.
  PhysicsTestWorld w;
};

TEST_F(RaycastTest, TriggersStopRaysByTheGlobalSettingUnlessTheCallSaysOtherwise) {
  // Stops the test on a miss, as the lines below dereference the result.
  ASSERT_TRUE(Down());
  EXPECT_EQ(Down()->entity->Name(), "Zone");
  // The zone is centred at 20 and 2 high, so its top is at 21, and 50 - 21 = 29.
  EXPECT_NEAR(Down()->distance, 29.0f, 1e-3f);
  EXPECT_EQ(Down(kDefaultRaycastLayers, TriggerQuery::Ignore)->entity->Name(), "Floor");
  w.Physics().SetTriggersStopRays(false);
  EXPECT_EQ(Down()->entity->Name(), "Floor");
  // The call's own query wins over the global setting, which is off by now.
  EXPECT_EQ(Down(kDefaultRaycastLayers, TriggerQuery::Collide)->entity->Name(), "Zone");
}

TEST_F(RaycastTest, IgnoreRaycastLayerIsSkippedByDefaultOnly) {
  // The zone is the topmost box; with triggers still stopping rays it would hide both the shelf
  // and the floor.
  w.Physics().SetTriggersStopRays(false);
  EXPECT_EQ(Down()->entity->Name(), "Floor");
  const auto all = Down(kAllLayers);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->entity->Name(), "Shelf");
  // Centre at 10 plus half the shelf's height of 1.
  EXPECT_NEAR(all->point.y, 10.5f, 1e-3f);
  EXPECT_FALSE(Down(1u << 5)) << "nothing on layer 5";
}

TEST_F(RaycastTest, LengthLimitZeroDirectionAndBodyChildrenByLayer) {
  w.Physics().SetTriggersStopRays(false);
  // Thirty units from y = 50 end at y = 20, inside the zone, whose trigger is ignored here, and
  // well above the floor.
  EXPECT_FALSE(w.Physics().Raycast({0, 50, 0}, {0, -1, 0}, 30.0f));
  // A direction without length counts as a miss, although the floor lies below the origin.
  EXPECT_FALSE(w.Physics().Raycast({0, 50, 0}, {0, 0, 0}));
  // A body whose own collider is on the ignore layer does not see itself from inside.
  Entity& plane = w.GetScene().CreateEntity("Plane");
  plane.GetTransform().localPosition = {0, 30, 0};
  // Without gravity the body keeps its height of 30 through the step below.
  plane.AddComponent<RigidBody>(RigidBodyDesc{.useGravity = false});
  Entity& hull = w.GetScene().CreateEntity("Hull", &plane);
  hull.SetLayer(kIgnoreRaycastLayer);
  hull.AddComponent<BoxCollider>(BoxColliderDesc{.size = {2, 2, 2}});
  w.Steps(1);
  EXPECT_EQ(Down()->entity->Name(), "Floor");
  // The hull's top is at 31, above the shelf's 10.5, so with all layers allowed it is the nearest
  // hit.
  const auto hit = Down(kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity->Name(), "Hull");
  // A hit names two entities here: the one that carries the collider, and through the body its
  // parent, which carries the RigidBody.
  EXPECT_EQ(hit->body->GetEntity().Name(), "Plane");
}

struct ShapeCase {
  const char* name;
  // Called once the entity has its scale, so the collider is made on an already scaled transform.
  std::function<void(Entity&)> add;
  float topY;  // where a ray from above meets the shape, entity at the origin scaled by 2 on y
};

class ShapeRayTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeRayTest, RaysMeetEachShapeAtItsScaledSurface) {
  PhysicsTestWorld w;
  Entity& e = w.GetScene().CreateEntity("Shape");
  // Only y is stretched, so a collider that left out the scale would show at another height: the
  // sphere at 1.5 instead of 3.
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
                    // The scale applies to the centre's offset as well as the size: the unscaled
                    // top is 1 + 3 / 2 = 2.5, doubled to 5.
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
  // Between 4096 and 8192 neighbouring floats are about 0.0005 apart, so the tolerance allows some
  // twenty of those steps.
  EXPECT_NEAR(hit->distance, 4321.25f, 1e-2f);
}

// Hills with a sea plane (a trigger) and a runway on top of them in places, a shelf on the ignore
// layer, a trigger box and bodies hovering over the hills; between rounds the runway moves and
// turns, the shelf goes, a tower is added and the bodies move on.
TEST(DistanceBelowTest, IsTheUnlimitedDownwardRaysDistanceToTheLastBit) {
  // Set inside the build callback and kept outside it, because the rounds below move the runway
  // and switch off the shelf.
  Entity* runway = nullptr;
  Entity* shelf = nullptr;
  PhysicsTestWorld w([&](Scene& scene) {
    TerrainDesc hills{.columns = 33, .rows = 33, .size = {320, 320}};
    // Samples go in row by row with x running fastest. With the terrain raised by 2 the ground
    // spans about -7 to 11.4, so the sea at 1.5 covers the valleys and the crests rise through it.
    for (int z = 0; z < hills.rows; ++z)
      for (int x = 0; x < hills.columns; ++x)
        hills.heights.push_back(6.0f * std::sin(x * 0.3f) + 0.2f * z - 3.0f);
    Entity& terrain = scene.CreateEntity("Terrain");
    terrain.GetTransform().localPosition = {-160, 2, -160};
    terrain.AddComponent<TerrainCollider>(hills);
    auto plane = [&](const char* name, glm::vec3 at, float half, bool trigger) -> Entity& {
      Entity& e = scene.CreateEntity(name);
      e.GetTransform().localPosition = at;
      // Both triangles are wound so that (b - a) x (c - a) points up, towards the rays: for 0, 2,
      // 1 it is the cross product of (2h, 0, 2h) and (2h, 0, 0), which lies along +y.
      e.AddComponent<MeshCollider>(MeshColliderDesc{
          .vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}},
          .indices = {0, 2, 1, 0, 3, 2},
          .isTrigger = trigger});
      return e;
    };
    plane("Sea", {0, 1.5f, 0}, 400, true);
    runway = &plane("Runway", {40, 9.0f, -30}, 25, false);
    shelf = &scene.CreateEntity("Shelf");
    shelf->GetTransform().localPosition = {-50, 30, 50};
    shelf->SetLayer(kIgnoreRaycastLayer);
    shelf->AddComponent<BoxCollider>(BoxColliderDesc{.size = {40, 1, 40}});
    Entity& zone = scene.CreateEntity("Zone");
    zone.GetTransform().localPosition = {60, 40, 60};
    zone.AddComponent<BoxCollider>(BoxColliderDesc{.size = {50, 10, 50}, .isTrigger = true});
    for (int i = 0; i < 12; ++i) {
      Entity& crate = scene.CreateEntity("Crate");
      crate.GetTransform().localPosition = {-150.0f + 25.0f * i, 60.0f + i, -20.0f + 10.0f * (i % 3)};
      crate.AddComponent<BoxCollider>(BoxColliderDesc{.size = {30, 2, 30}});
      crate.AddComponent<RigidBody>(RigidBodyDesc{.useGravity = false}).SetVelocity({3, 0, 2.0f * (i % 4)});
    }
  });
  w.Steps(3);
  std::mt19937 random(5);
  // The terrain ends at 160 on each side and the sea at 400, so origins beyond 160 have no hills
  // below them. Origins that start under everything give the misses.
  std::uniform_real_distribution<float> across(-200.0f, 200.0f), up(-20.0f, 120.0f);
  const std::uint32_t masks[] = {kDefaultRaycastLayers, kAllLayers};
  const TriggerQuery queries[] = {TriggerQuery::UseGlobal, TriggerQuery::Ignore};
  for (int round = 0; round < 3; ++round) {
    std::map<std::string, int> hits;
    for (int i = 0; i < 3000; ++i) {
      const glm::vec3 origin(across(random), up(random), across(random));
      // The two indices run through all four pairs of mask and query every four rays: i = 1 takes
      // all layers with the global setting, i = 2 the default layers with triggers ignored.
      const std::uint32_t mask = masks[i % 2];
      const TriggerQuery triggers = queries[(i / 2) % 2];
      const auto ray = w.Physics().Raycast(origin, {0, -1, 0}, PhysicsWorld::kUnlimited, mask, triggers);
      const auto below = w.Physics().DistanceBelow(origin, mask, triggers);
      ASSERT_EQ(ray.has_value(), below.has_value()) << origin.x << "," << origin.y << "," << origin.z;
      if (!ray) continue;
      ++hits[ray->entity->Name()];
      // Comparing the bits makes a difference in the last place fail, and tells 0.0 from -0.0,
      // which a float comparison would not.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(ray->distance), std::bit_cast<std::uint32_t>(*below))
          << "round " << round << ": " << origin.x << "," << origin.y << "," << origin.z << " meets "
          << ray->entity->Name();
    }
    int total = 0;
    for (const auto& [name, count] : hits) total += count;
    EXPECT_GT(total, 1500);
    // Guards against a comparison that proves little: in each round, rays must have ended on each
    // of these kinds of collider.
    for (const char* name : {"Terrain", "Sea", "Runway", "Zone", "Crate"}) EXPECT_GT(hits[name], 0) << name;
    // Looked up with count because hits[name] would add a missing name. The tower is made at the
    // end of round 0, so it can only be met from round 1 on.
    EXPECT_EQ(hits.count("Tower") != 0, round > 0);
    EXPECT_EQ(hits.count("Shelf") != 0, round == 0);
    if (round == 0) {
      Entity& tower = w.GetScene().CreateEntity("Tower");
      tower.GetTransform().localPosition = {-120, 20, 120};
      tower.AddComponent<BoxCollider>(BoxColliderDesc{.size = {30, 40, 30}});
      shelf->SetActive(false);
    }
    // Round 0 leaves the runway at x = -90 turned by 35 degrees, round 1 at x = -30 turned by 70,
    // so its edges no longer run along the terrain's cells.
    runway->GetTransform().localPosition = {-90.0f + 60.0f * round, 8.0f, 70.0f};
    runway->GetTransform().localRotation = Transform::FromEuler({0.0f, 35.0f * (round + 1), 0.0f});
    w.Steps(2);
  }
}

// Rough random hills on cells of unequal sides at an odd offset, a runway over part of them:
// origins exactly on sample points, on cell edges and diagonals, on and beside the grid's border,
// and under the surface.
TEST(DistanceBelowTest, MatchesTheUnlimitedDownwardRayOnEdgesCornersAndBorders) {
  constexpr int kColumns = 17, kRows = 13;
  const glm::vec2 size{203.7f, 91.3f};
  const glm::vec3 corner{-97.31f, 3.7f, -41.9f};
  PhysicsTestWorld w([&](Scene& scene) {
    TerrainDesc hills{.columns = kColumns, .rows = kRows, .size = size};
    std::mt19937 heights(11);
    std::uniform_real_distribution<float> height(-25.0f, 25.0f);
    for (int i = 0; i < kColumns * kRows; ++i) hills.heights.push_back(height(heights));
    // Samples 5, 6 and 22 are three corners of a single cell in the first two rows.
    hills.heights[5] = hills.heights[6] = hills.heights[5 + kColumns];  // a flat patch
    Entity& terrain = scene.CreateEntity("Terrain");
    terrain.GetTransform().localPosition = corner;
    terrain.AddComponent<TerrainCollider>(hills);
    Entity& runway = scene.CreateEntity("Runway");
    runway.GetTransform().localPosition = {10, 12, 0};
    runway.AddComponent<MeshCollider>(MeshColliderDesc{
        .vertices = {{-30, 0, -10}, {30, 0, -10}, {30, 0, 10}, {-30, 0, 10}}, .indices = {0, 2, 1, 0, 3, 2}});
  });
  w.Steps(2);
  // There is one cell fewer than samples along each side: 203.7 / 16 is about 12.73 and 91.3 / 12
  // about 7.61.
  const glm::vec2 cell{size.x / (kColumns - 1), size.y / (kRows - 1)};
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f), up(-40.0f, 400.0f);
  // Both ends are included, so the draw reaches one sample past the grid on each side: -1 and 17
  // for columns that run from 0 to 16.
  std::uniform_int_distribution<int> column(-1, kColumns), row(-1, kRows);
  int hits = 0;
  for (int i = 0; i < 6000; ++i) {
    // Grid coordinates: a sample point, a point on an edge along x or z, on a diagonal, or anywhere.
    float gx = static_cast<float>(column(random)), gz = static_cast<float>(row(random));
    const float t = unit(random);
    switch (i % 5) {
      case 0:
        break;
      case 1:
        gx += t;
        break;
      case 2:
        gz += t;
        break;
      case 3:
        // The two fractions add up to 1, which puts the point on the line from (x + 1, z) to (x, z
        // + 1): t = 0.25 gives (x + 0.25, z + 0.75).
        gx += t, gz += 1.0f - t;
        break;
      default:
        gx += t, gz += unit(random);
        break;
    }
    glm::vec3 origin(corner.x + gx * cell.x, up(random), corner.z + gz * cell.y);
    // Moves the origin to the very next float on one side, so a point on an edge becomes one just
    // beside it.
    if (i % 7 == 0) origin.x = std::nextafter(origin.x, (i % 2) ? INFINITY : -INFINITY);
    if (i % 11 == 0) origin.z = std::nextafter(origin.z, (i % 3) ? INFINITY : -INFINITY);
    // Comes after the nudges so that x is exactly the border's value: i = 91 is a multiple of both
    // 7 and 13, and its nudge in x is overwritten.
    if (i % 13 == 0) origin.x = corner.x + (i % 2 ? size.x : 0.0f);  // on the border
    const auto ray = w.Physics().Raycast(origin, {0, -1, 0}, PhysicsWorld::kUnlimited);
    const auto below = w.Physics().DistanceBelow(origin);
    ASSERT_EQ(ray.has_value(), below.has_value()) << origin.x << "," << origin.y << "," << origin.z;
    if (!ray) continue;
    ++hits;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(ray->distance), std::bit_cast<std::uint32_t>(*below))
        << origin.x << "," << origin.y << "," << origin.z << " meets " << ray->entity->Name();
  }
  // More than half of the origins must meet something, or the equal answers would mostly be equal
  // misses.
  EXPECT_GT(hits, 3000);
}

}  // namespace
}  // namespace sky::test
