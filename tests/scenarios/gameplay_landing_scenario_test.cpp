// The automatic landing brings every aircraft of the hangar down on every runway: lined up a little
// way out on the approach, the pilot presses AUTO LAND as soon as it shows, and the aircraft rolls
// to a stop on the runway, whole.
#include <cmath>

#include "content/world_builder.h"
#include "flight/waypoint_circuit.h"
#include "gameplay/free_flying_level_manager.h"
#include "gameplay_world.h"
#include "platform/physics/rigid_body.h"

namespace sky::test {
namespace {

TEST(GameplayLandingScenarioTest, EveryAircraftLandsOnEveryRunway) {
  const data::WorldData& world = WorldAssets::Shared().world;
  for (int number = 1; number <= 6; ++number) {
    for (const data::RunwayData& runway : world.runways) {
      SCOPED_TRACE(testing::Message() << "aircraft " << number << " on " << runway.name);
      GameplayWorld w;
      GameConstants::SetAirPlaneSelected(number);
      w.Fly(-1, 0);
      auto freeFlight = FreeFlyingLevelManager::GetInstance();
      ASSERT_TRUE(freeFlight && freeFlight->SelectedAirplane);
      const Ref<Entity> flown = freeFlight->SelectedAirplane;
      const Ref<AeroplaneController> flownModel = freeFlight->aeroplane;
      Entity& aircraft = *flown;
      AeroplaneController& plane = *flownModel;
      w.Frames(10);

      w.LineUpOnApproach(aircraft, runway);
      auto* body = aircraft.GetComponent<RigidBody>();

      ASSERT_TRUE(w.RunUntil([&] { return w.Find("HUD/Controls/AutoLanding")->ActiveSelf(); }, 30.0))
          << "the landing region never offered the automatic landing";
      w.Press("HUD/Controls/AutoLanding");
      ASSERT_TRUE(w.RunUntil(
          [&] {
            return !flown || glm::length(body->Velocity()) < 0.5f || plane.AirplaneCurrentHealth() <= 0.0f;
          },
          120.0));
      ASSERT_TRUE(flown) << "the flight was restarted";
      EXPECT_GT(plane.AirplaneCurrentHealth(), 0.0f) << "crashed";
      const data::BoxVolume paved{runway.centre, {runway.width, 20.0f, runway.length}, runway.headingDegrees};
      EXPECT_TRUE(paved.Contains(aircraft.GetTransform().Position()))
          << "at rest off the runway at " << aircraft.GetTransform().Position().x << ", "
          << aircraft.GetTransform().Position().z;
    }
  }
}

}  // namespace
}  // namespace sky::test
