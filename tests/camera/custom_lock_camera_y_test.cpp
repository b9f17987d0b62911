// The height lock pins a following camera at one world height while its target climbs.
#include "camera/custom_lock_camera_y.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_rig_system.h"
#include "platform/camera/virtual_camera.h"
#include "platform/render/camera.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

// The first height, 10, is the component's own default and the second is set explicitly, so both
// ways of getting a height are covered.
TEST(CustomLockCameraYTest, KeepsTheCameraAtItsHeightWhileTheTargetClimbs) {
  for (float height : {10.0f, 42.0f}) {
    SCOPED_TRACE(height);
    TestWorld world;
    CameraRigSystem rig(world.GetRuntime());
    Entity& output = world.GetScene().CreateEntity("Main Camera");
    output.AddComponent<Camera>();
    output.AddComponent<CameraBrain>();
    Entity& target = world.GetScene().CreateEntity("Aircraft");
    Entity& chase = world.GetScene().CreateEntity("Chase");
    auto& camera = chase.AddComponent<VirtualCamera>();
    camera.follow = &target;
    camera.lookAt = &target;
    camera.transposer.followOffset = {0, 5, -20};
    auto& lock = chase.AddComponent<CustomLockCameraY>();
    // Skipped for 10 so that the default itself is tested; changing that default in the component
    // breaks the first pass.
    if (height != 10.0f) lock.m_YPosition = height;

    for (int i = 0; i < 60; ++i) {
      // The target climbs 3 m a frame, reaching y = 177 and z = 118 at i = 59, so an unlocked
      // camera would soon leave either height.
      target.GetTransform().SetPosition({0, 3.0f * i, 2.0f * i});
      world.StepFrames(1);
      EXPECT_FLOAT_EQ(output.GetTransform().Position().y, height);
      // The height is checked in the virtual camera's state as well as on the output, so the lock
      // must act within the camera's pipeline.
      EXPECT_FLOAT_EQ(camera.State().rawPosition.y, height);
    }
    // With an offset of -20 the ideal z is 98 at the end; 50 leaves room for the follow damping to
    // lag.
    EXPECT_GT(output.GetTransform().Position().z, 50.0f) << "the other axes still follow";
  }
}

TEST(CustomLockCameraYTest, LeavesTheStagesBeforeTheLastAlone) {
  TestWorld world;
  auto& lock = world.GetScene().CreateEntity("Chase").AddComponent<CustomLockCameraY>();
  auto& camera = lock.GetEntity().AddComponent<VirtualCamera>();
  for (CameraStage stage : {CameraStage::Body, CameraStage::Aim, CameraStage::Noise}) {
    CameraState state;
    // 77 differs from the default lock height of 10, so a lock applied at one of these stages
    // would show.
    state.rawPosition = {1, 77, 3};
    lock.PostPipelineStage(camera, stage, state, 0.02f);
    EXPECT_FLOAT_EQ(state.rawPosition.y, 77.0f);
  }
}

}  // namespace
}  // namespace sky::test
