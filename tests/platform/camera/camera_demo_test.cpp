/*
 * Plays the scene set up by BuildCameraDemo and samples which virtual camera the brain has active
 * at 0.5, 4.5, 8.5 and 12.5 game seconds, expecting chase, orbit, fixed and then chase again.
 */
#include "platform/camera/camera_demo.h"

#include <gtest/gtest.h>

#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_rig_system.h"
#include "platform/camera/dolly_cart.h"
#include "support/test_world.h"

namespace sky {
namespace {

TEST(CameraDemo, HandsTheViewFromCameraToCameraWhileThePlaneFlies) {
  test::TestWorld world(BuildCameraDemo);
  CameraRigSystem rig(world.GetRuntime());
  CameraBrain& brain = *world.GetScene().Find("Main Camera")->GetComponent<CameraBrain>();
  const char* expected[] = {"ChaseCamera", "OrbitCamera", "FixedCamera", "ChaseCamera"};
  for (int turn = 0; turn < 4; ++turn) {
    // The half second start keeps the samples, 4 s apart, off the whole multiples of four seconds.
    world.StepGameSeconds(turn == 0 ? 0.5 : 4.0);
    ASSERT_NE(brain.ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(brain.ActiveVirtualCamera()->GetEntity().Name(), expected[turn]) << "turn " << turn;
  }
  EXPECT_GT(world.GetScene().Find("Plane")->GetComponent<DollyCart>()->position, 0.0f);
}

}  // namespace
}  // namespace sky
