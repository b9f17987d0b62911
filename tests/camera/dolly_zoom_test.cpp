// The dolly zoom keeps the target's size on screen: the view's height at the target stays what it
// was when the component was created, whatever the distance.
#include "camera/dolly_zoom.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/virtual_camera.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

TEST(DollyZoomTest, FieldOfViewFormulaCases) {
  struct Case {
    float height, distance, degrees;
  } cases[] = {
      {2.0f, 1.0f, 90.0f},              // half the height at the distance: 45 degrees a side
      {11.547005f, 10.0f, 60.0f},       // the frustum height of 60 degrees at 10 m
      {11.547005f, 20.0f, 32.204228f},  // twice as far: narrower
      {5.0f, 0.0f, 180.0f},             // the target on the camera
      {0.0f, 0.0f, 180.0f},             // and never a not-a-number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " m at " << c.distance << " m");
    EXPECT_NEAR(DollyZoom::ComputeFieldOfView(c.height, c.distance), c.degrees, 1e-3f);
  }
}

TEST(DollyZoomTest, KeepsTheTargetsApparentSizeAsTheCameraMoves) {
  TestWorld world;
  Entity& target = world.GetScene().CreateEntity("Target");
  target.GetTransform().SetPosition({0, 0, 10});
  Entity& rig = world.GetScene().CreateEntity("Rig");
  auto& camera = rig.AddComponent<VirtualCamera>();
  camera.lens.fieldOfView = 60.0f;
  DollyZoom* zoom = nullptr;
  {
    Runtime::Construction building(world.GetRuntime());  // the target is set before creation
    zoom = &rig.AddComponent<DollyZoom>();
    zoom->target = &target;
  }
  EXPECT_EQ(zoom->camera.Get(), &camera);
  EXPECT_NEAR(zoom->initialFrustumHeight, 2.0f * 10.0f * std::tan(30.0f * 3.14159265f / 180.0f), 1e-4f);

  for (float distance : {20.0f, 5.0f, 10.0f}) {
    rig.GetTransform().SetPosition({0, 0, 10 - distance});
    world.StepFrames(1);
    const float heightSeen =
        2.0f * distance * std::tan(camera.lens.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    EXPECT_NEAR(heightSeen, zoom->initialFrustumHeight, 1e-3f) << "at " << distance << " m";
  }
  EXPECT_NEAR(camera.lens.fieldOfView, 60.0f, 1e-3f) << "back where it started";
}

}  // namespace
}  // namespace sky::test
