// The demo pilot in the real gameplay scene keeps the parts of the aircraft it works between
// frames; a part put in place of another mid-flight is the one it works from then on.
#include "content/demo_pilot.h"
#include "flight/aeroplane_ai_control.h"
#include "gameplay_world.h"

namespace sky::test {
namespace {

TEST(DemoPilotScenarioTest, AnAutomaticPilotPutInMidFlightIsTheOneItFliesBy) {
  GameplayWorld w;
  w.Fly(0, 0);
  w.ContinueObjective();
  w.Autopilot();
  Entity& aircraft = w.Plane()->GetEntity();
  ASSERT_TRUE(w.RunUntil(
      [&] {
        auto* autopilot = aircraft.GetComponent<AeroplaneAiControl>();
        return autopilot && autopilot->Enabled() && autopilot->Target();
      },
      60.0));
  w.GetRuntime().Destroy(*aircraft.GetComponent<AeroplaneAiControl>());
  auto& fresh = aircraft.AddComponent<AeroplaneAiControl>();
  fresh.SetEnabled(false);
  w.Frames(2);
  EXPECT_TRUE(fresh.Enabled());
  ASSERT_TRUE(fresh.Target());
  EXPECT_EQ(fresh.Target()->Name(), "DemoPilotAim");
}

}  // namespace
}  // namespace sky::test
