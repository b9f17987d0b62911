// The cockpit camera of a real aircraft: switching to it shows the cockpit (panel, gauges, frame)
// and hides the hull around the eye; switching back shows the hull again. The airspeed needle
// turns with the aircraft's speed.
#include "camera/cockpit_view.h"

#include <gtest/gtest.h>

#include "content/aircraft_builder.h"
#include "flight/aeroplane_controller.h"
#include "platform/physics/rigid_body.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

TEST(CockpitViewTest, TheCockpitCameraShowsThePanelAndHidesTheHullAroundTheEye) {
  TestWorld world;
  const data::AircraftModel* model = SharedAircraftModelOrFirst("breeze", "test");
  ASSERT_TRUE(model);
  Entity& aircraft = BuildFlyableAircraft(world.GetScene(), {.model = model});
  auto* plane = aircraft.GetComponent<AeroplaneController>();
  Entity* cockpit = aircraft.FindChild("CockpitCamera");
  ASSERT_TRUE(plane && cockpit);
  auto* view = cockpit->GetComponent<CockpitView>();
  ASSERT_TRUE(view);
  ASSERT_FALSE(view->hiddenWhileOn.empty());
  world.StepFrames(2);
  plane->TurnOnStartCamera();  // the chase camera
  world.StepFrames(1);
  auto hullShown = [&] {
    for (Ref<MeshRenderer>& part : view->hiddenWhileOn)
      if (part.Get() && part.Get()->IsActiveAndEnabled()) return true;
    return false;
  };
  EXPECT_TRUE(hullShown());
  EXPECT_FALSE(cockpit->FindChild("Cockpit")->ActiveInTree());

  plane->ChangeCameraAngle();  // to the cockpit
  world.StepFrames(1);
  EXPECT_FALSE(hullShown()) << "seen from inside, the hull would be a see-through box";
  EXPECT_TRUE(cockpit->FindChild("Cockpit")->ActiveInTree());

  Entity* needle = view->speedNeedle.Get();
  ASSERT_TRUE(needle);
  const glm::quat atRest = needle->GetTransform().localRotation;
  aircraft.GetComponent<RigidBody>()->SetVelocity(aircraft.GetTransform().Forward() * 40.0f);
  world.StepFrames(3);
  EXPECT_GT(plane->ForwardSpeed(), 10.0f);
  EXPECT_NE(needle->GetTransform().localRotation, atRest) << "the airspeed needle follows the speed";

  plane->ChangeCameraAngle();  // back to the chase camera
  world.StepFrames(1);
  EXPECT_TRUE(hullShown());
}

}  // namespace
}  // namespace sky::test
