// The game's own third-person camera: heads for the point behind and above its object with
// critically damped smoothing and looks at it; cockpit mode and a missing object leave it alone.
#include "camera/follow_camera.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sky::test {
namespace {

// The target and the camera are separate entities, so moving the target does not carry the camera
// along; it moves only through the component.
struct FollowRig {
  TestWorld world;
  Entity* target = nullptr;
  Entity* cameraEntity = nullptr;
  FollowCamera* camera = nullptr;

  FollowRig() {
    target = &world.GetScene().CreateEntity("Target");
    cameraEntity = &world.GetScene().CreateEntity("Camera");
    camera = &cameraEntity->AddComponent<FollowCamera>();
    camera->objToTrack = target;
  }
  glm::vec3 CameraPosition() const { return cameraEntity->GetTransform().Position(); }
};

TEST(FollowCameraTest, SettlesBehindAndAboveTheObjectLookingAtIt) {
  FollowRig rig;
  rig.target->GetTransform().SetPosition({100, 50, 0});
  rig.target->GetTransform().SetEulerAngles({0, 90, 0});  // nose along +x
  // Five seconds are ten times the 0.5 s smoothing time, enough to settle within a centimetre.
  // With the nose along +x, the wanted point is 15 m behind and 5 m above (100, 50, 0), which is
  // (85, 55, 0).
  rig.world.StepGameSeconds(5.0);
  EXPECT_NEAR(glm::distance(rig.CameraPosition(), glm::vec3(85, 55, 0)), 0.0f, 0.01f);
  const glm::vec3 toTarget = glm::normalize(glm::vec3(100, 50, 0) - rig.CameraPosition());
  EXPECT_NEAR(glm::dot(rig.cameraEntity->GetTransform().Forward(), toTarget), 1.0f, 1e-4f);
}

TEST(FollowCameraTest, LagsBehindAJumpAndClosesInWithoutOvershooting) {
  FollowRig rig;
  // Settles the camera behind the target at the origin first, near (0, 5, -15), so that the jump
  // starts from rest.
  rig.world.StepGameSeconds(3.0);
  const glm::vec3 start = rig.CameraPosition();
  rig.target->GetTransform().SetPosition({0, 0, 100});
  // Taken after the jump, when it is about (0, 5, 85); the target then stays still, so this one
  // point holds for the whole loop.
  const glm::vec3 wanted = rig.camera->WantedPosition();
  rig.world.StepPhysicsSteps(1);
  const float firstGap = glm::distance(rig.CameraPosition(), wanted);
  // The jump opens a gap of about 100 m, and a single step may close less than 10 m of it.
  EXPECT_GT(firstGap, 90.0f) << "one step after the jump the camera is still far behind";
  float lastGap = firstGap;
  for (int i = 0; i < 150; ++i) {
    rig.world.StepPhysicsSteps(1);
    const float gap = glm::distance(rig.CameraPosition(), wanted);
    // The gap may only shrink; the small allowance is for rounding.
    EXPECT_LE(gap, lastGap + 1e-4f);
    EXPECT_GE(rig.CameraPosition().z, start.z - 1e-4f);
    EXPECT_LE(rig.CameraPosition().z, wanted.z + 1e-3f) << "never passes the wanted point";
    lastGap = gap;
  }
  EXPECT_LT(lastGap, 0.5f) << "three seconds close the gap of a 0.5 s smoothing time";
}

TEST(FollowCameraTest, CockpitModeAndAMissingObjectLeaveTheCameraWhereItIs) {
  for (bool cockpit : {true, false}) {
    SCOPED_TRACE(cockpit);
    FollowRig rig;
    rig.cameraEntity->GetTransform().SetPosition({3, 4, 5});
    // Each pass disables the camera in one way only, so either condition has to be enough by
    // itself.
    if (cockpit)
      rig.camera->isCockpitCamera = true;
    else
      rig.camera->objToTrack.Reset();
    // The object is moved away so that a camera still following would visibly leave (3, 4, 5).
    rig.target->GetTransform().SetPosition({0, 0, 100});
    rig.world.StepGameSeconds(1.0);
    // Exact equality, because the position must not be written at all, not merely change little.
    EXPECT_EQ(rig.CameraPosition(), glm::vec3(3, 4, 5));
  }
}

}  // namespace
}  // namespace sky::test
