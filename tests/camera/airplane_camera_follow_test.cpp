// The chase camera's height offset: follows the held stick up to its limits, drifts back when the
// stick is released, only returns near the ground, and refuses a camera outside an aircraft.
#include "camera/airplane_camera_follow.h"

#include <gtest/gtest.h>

#include "platform/camera/virtual_camera.h"
#include "support/flight/flight_test_world.h"

namespace sky::test {
namespace {

constexpr double kStep = Time::kPhysicsStep;  // one physics step per frame keeps the counting exact

struct ChaseRig {
  FlightTestWorld world;
  VirtualCamera* camera = nullptr;
  AirplaneCameraFollow* follow = nullptr;

  // The aircraft hangs at `height` (altitude about height - 1 over the flat runway area).
  explicit ChaseRig(float height, int layout = 1) {
    world.Game().isJoystickOrButton = layout;
    Entity& chase = world.Find("Aircraft/ChaseCamera");
    camera = chase.GetComponent<VirtualCamera>();
    if (!camera) camera = &chase.AddComponent<VirtualCamera>();
    camera->transposer.followOffset = {0.0f, 3.0f, -12.0f};
    follow = &chase.AddComponent<AirplaneCameraFollow>();
    world.HoldForModelTest({0.0f, height, -250.0f}, {0.0f, 0.0f, 60.0f});
    world.StepFrames(2, kStep);  // start-up, and a first altitude reading
  }
  float OffsetY() const { return camera->transposer.followOffset.y; }
  void Stick(float vertical) {
    world.Buttons().SetAxis("Vertical", vertical);
    world.Joystick().SetAxis("Vertical", -vertical);  // the joystick's up is the buttons' down
  }
};

TEST(AirplaneCameraFollowTest, FindsItsAircraftAndTakesTheAuthoredHeight) {
  ChaseRig rig(400.0f);
  EXPECT_EQ(rig.follow->airplaneController.Get(), &rig.world.Plane());
  EXPECT_EQ(rig.follow->transposer.Get(), rig.camera);
  EXPECT_FLOAT_EQ(rig.follow->originalYOffset, 3.0f);
}

TEST(AirplaneCameraFollowTest, AHeldStickDrivesTheWantedOffsetToItsLimitAndNoFurther) {
  for (float stick : {1.0f, -1.0f}) {
    SCOPED_TRACE(stick);
    ChaseRig rig(400.0f);
    rig.Stick(stick);
    rig.world.StepFrames(200, kStep);
    const float limit = stick > 0 ? rig.follow->maxYOffset : rig.follow->minYOffset;
    EXPECT_FLOAT_EQ(rig.follow->targetYOffset, limit);
    EXPECT_NEAR(rig.OffsetY(), limit, 0.05f) << "the offset follows the wanted height";
    EXPECT_FLOAT_EQ(rig.follow->pitch, stick);
  }
}

TEST(AirplaneCameraFollowTest, BothControlLayoutsReadTheStickInTheSameSense) {
  for (int layout : {0, 1}) {
    SCOPED_TRACE(layout);
    ChaseRig rig(400.0f, layout);
    rig.Stick(0.5f);
    rig.world.StepFrames(3, kStep);
    EXPECT_FLOAT_EQ(rig.follow->pitch, 0.5f);
    EXPECT_GT(rig.OffsetY(), 3.0f);
  }
}

TEST(AirplaneCameraFollowTest, AReleasedStickLetsTheOffsetDriftBackByTwiceTheStepLengthAStep) {
  ChaseRig rig(400.0f);
  rig.Stick(1.0f);
  rig.world.StepFrames(100, kStep);
  rig.Stick(0.0f);
  rig.world.StepFrames(2, kStep);  // the frame that reads the release, and the first step after it
  const float fraction = 2.0f * float(kStep);
  for (int i = 0; i < 20; ++i) {
    const float before = rig.OffsetY();
    rig.world.StepFrames(1, kStep);
    EXPECT_NEAR(rig.OffsetY(), before + (3.0f - before) * fraction, 1e-4f);
    EXPECT_FLOAT_EQ(rig.follow->targetYOffset, rig.OffsetY()) << "the wanted height rides along";
  }
  rig.world.StepFrames(400, kStep);
  EXPECT_NEAR(rig.OffsetY(), 3.0f, 0.01f);
}

TEST(AirplaneCameraFollowTest, NearTheGroundTheOffsetOnlyReturnsWhateverTheStickDoes) {
  ChaseRig rig(400.0f);
  rig.Stick(1.0f);
  rig.world.StepFrames(60, kStep);
  const float raised = rig.OffsetY();
  ASSERT_GT(raised, 6.0f);

  rig.world.HoldForModelTest({0.0f, 8.0f, -250.0f}, {0.0f, 0.0f, 60.0f});  // altitude about 7
  rig.world.StepFrames(1, kStep);
  ASSERT_LT(rig.world.Plane().Altitude(), 15.0f);
  float last = rig.OffsetY();
  for (int i = 0; i < 50; ++i) {
    rig.world.StepFrames(1, kStep);
    EXPECT_LE(rig.OffsetY(), last + 1e-5f) << "never rises with the stick held up";
    last = rig.OffsetY();
  }
  EXPECT_LT(last, raised - 2.0f);
}

TEST(AirplaneCameraFollowTest, ACameraOutsideAnAircraftSwitchesItselfOff) {
  FlightTestWorld world;
  Entity& loose = world.GetScene().CreateEntity("LooseCamera");
  loose.AddComponent<VirtualCamera>();
  auto& follow = loose.AddComponent<AirplaneCameraFollow>();
  EXPECT_THROW(follow.FindAeroplaneParent(), std::logic_error);
  world.StepFrames(2, kStep);
  EXPECT_FALSE(follow.Enabled());
  EXPECT_FALSE(follow.airplaneController);
}

}  // namespace
}  // namespace sky::test
