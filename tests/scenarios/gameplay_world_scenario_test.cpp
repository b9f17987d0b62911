// The world of the gameplay scene is solid where it is drawn: rays straight down meet the terrain
// at its height, the runways on their paving, the sea at its surface, and the map's edge and the
// runways' landing aids carry the tags the flight model reacts to.
#include <set>

#include "content/world_builder.h"
#include "gameplay_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace sky::test {
namespace {

struct Probe {
  const char* what;
  glm::vec2 at;   // x, z
  float surface;  // expected height of the first solid surface (or water) below
  const char* tag;
};

TEST(GameplayWorldScenarioTest, RaysMeetTheGroundWaterAndRunwaysWhereTheyAreDrawn) {
  GameplayWorld w;
  w.Fly(-1, 0);
  const WorldAssets& assets = WorldAssets::Shared();
  const data::WorldData& world = assets.world;
  std::vector<Probe> probes;
  for (const data::RunwayData& runway : world.runways) {
    probes.push_back({"runway", {runway.centre.x, runway.centre.z}, runway.SurfaceHeight() + 0.1f, "Ground"});
  }
  // Open land and open sea, well away from runways, props and the town.
  probes.push_back({"hillside", {-1200.0f, 600.0f}, assets.heights.HeightAt(-1200.0f, 600.0f), "Ground"});
  probes.push_back(
      {"open sea", {0.0f, -4000.0f}, world.sea.trigger.centre.y + world.sea.trigger.size.y * 0.5f, "Water"});
  PhysicsWorld& physics = *PhysicsWorld::Of(w.GetRuntime());
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    const auto hit = physics.Raycast({p.at.x, 3000.0f, p.at.y}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, p.surface, 0.35f) << "hit " << hit->entity->Name();
    EXPECT_EQ(hit->entity->Tag(), p.tag);
  }
}

TEST(GameplayWorldScenarioTest, EveryTagTheFlightModelReactsToIsInTheWorld) {
  GameplayWorld w;
  w.Fly(-1, 0);
  std::multiset<std::string> tags;
  for (Collider* collider : w.GetRuntime().FindAll<Collider>()) tags.insert(collider->GetEntity().Tag());
  const data::WorldData& world = WorldAssets::Shared().world;
  EXPECT_EQ(tags.count("EndOfTerrain"), world.mapEdge.turnBack.size());
  EXPECT_EQ(tags.count("EndOfTerrainOLd"), world.mapEdge.walls.size());
  EXPECT_EQ(tags.count("Landing"), world.runways.size());
  EXPECT_GE(tags.count("Water"), 1u);
  EXPECT_GE(tags.count("Ground"), world.runways.size() + 1);
  // The town's houses and the props are solid: an aircraft flying into them is stopped.
  const auto hit = PhysicsWorld::Of(w.GetRuntime())
                       ->Raycast(world.town.buildings.front().position + glm::vec3(0, 500, 0), {0, -1, 0},
                                 PhysicsWorld::kUnlimited, kAllLayers, TriggerQuery::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, world.town.buildings.front().position.y + world.town.buildings.front().height,
              0.5f);
}

}  // namespace
}  // namespace sky::test
