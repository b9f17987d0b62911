// An aircraft wrecked over land in the real gameplay scene: the parts that break off fall onto the
// ground (or the runway) and come to rest on it, none sinking out of sight.
#include "flight/destroyed_body_part.h"
#include "gameplay_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace sky::test {
namespace {

struct WreckCase {
  const char* name;
  float x, z;  // where the aircraft dives into the ground
};

class WreckScenarioTest : public ::testing::TestWithParam<WreckCase> {};

// The middle of a part's box in the world.
glm::vec3 BoxMiddle(const Entity& part) {
  return part.GetTransform().TransformPoint(part.GetComponent<BoxCollider>()->Desc().center);
}

// The highest solid surface under a point (terrain, runway, roof), seen through the aircraft, its
// parts and trigger volumes.
float GroundUnder(GameplayWorld& w, const glm::vec3& at) {
  const auto hit = PhysicsWorld::Of(w.GetRuntime())
                       ->Raycast({at.x, 1000.0f, at.z}, glm::vec3(0, -1, 0), 2000.0f, kDefaultRaycastLayers,
                                 TriggerQuery::Ignore);
  return hit ? hit->point.y : -PhysicsWorld::kUnlimited;
}

TEST_P(WreckScenarioTest, EveryBrokenOffPartLandsOnTheGroundUnderItAndComesToRest) {
  const WreckCase c = GetParam();
  GameplayWorld w;
  w.Fly(0, 1);
  w.ContinueObjective();
  w.RealSeconds(5.0);
  Entity& aircraft = w.Plane()->GetEntity();
  std::vector<Ref<Entity>> parts;
  for (DestroyedBodyPart* part : aircraft.GetComponentsInChildren<DestroyedBodyPart>())
    parts.emplace_back(&part->GetEntity());
  ASSERT_GE(parts.size(), 2u) << "the wings break off at least";

  w.DiveAt(c.x, c.z);
  ASSERT_TRUE(w.RunUntil([&] { return w.Plane()->isAirplaneDestroyed; }, 10.0));

  auto onTheGround = [&](const char* when) {
    for (const Ref<Entity>& ref : parts) {
      ASSERT_TRUE(ref) << ref.Get();
      const Entity& part = *ref.Get();
      const glm::vec3 middle = BoxMiddle(part);
      EXPECT_GE(middle.y, GroundUnder(w, middle)) << part.Name() << " under the ground " << when;
      EXPECT_GE(middle.y, SurfaceHeightAt(middle.x, middle.z)) << part.Name() << " under the land " << when;
      EXPECT_LT(glm::distance(glm::vec2(middle.x, middle.z), glm::vec2(c.x, c.z)), 150.0f)
          << part.Name() << " flung far off " << when;
    }
  };
  w.RealSeconds(5.0);
  onTheGround("5 s after the crash");
  w.RealSeconds(5.0);
  onTheGround("10 s after the crash");
  for (const Ref<Entity>& part : parts) {
    EXPECT_LT(glm::length(part->GetComponent<RigidBody>()->Velocity()), 0.5f)
        << part->Name() << " still moving";
  }
}

INSTANTIATE_TEST_SUITE_P(Places, WreckScenarioTest,
                         ::testing::Values(WreckCase{"OnTheRunway", -1500.0f, -550.0f},
                                           WreckCase{"OnFlatGrass", -900.0f, -700.0f},
                                           WreckCase{"OnAHillside", -1300.0f, -800.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky::test
