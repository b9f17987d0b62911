/*
 * Drives virtual cameras through the rig and the brain, and reads the result off the output
 * camera's transform. The fixture builds the output camera and a target; a test adds a virtual
 * camera with Rig, changes the target or the camera's settings, and steps frames. Nothing reaches
 * the output until a frame has run, so each check follows a step. The cases cover offset binding,
 * damping, extensions and the free look orbits.
 */
#include "platform/camera/virtual_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_rig_system.h"
#include "platform/camera/free_look_camera.h"
#include "platform/render/camera.h"
#include "support/test_world.h"

namespace sky {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The world is declared first because the rig system is built from its runtime, and members are
// destroyed in reverse order. The two pointers refer to objects created in the world's scene and
// are valid only while the fixture lives.
struct FollowFixture {
  test::TestWorld world;
  CameraRigSystem rig{world.GetRuntime()};
  Entity* target = nullptr;
  Camera* output = nullptr;

  FollowFixture() {
    Entity& main = world.GetScene().CreateEntity("Main Camera");
    output = &main.AddComponent<Camera>();
    main.AddComponent<CameraBrain>();
    target = &world.GetScene().CreateEntity("Aircraft");
  }
  // Follow and look-at share one target, so the camera's place and its heading both depend on the
  // aircraft.
  template <typename T>
  T& Rig(const std::string& name) {
    Entity& e = world.GetScene().CreateEntity(name);
    T& camera = e.template AddComponent<T>();
    camera.follow = target;
    camera.lookAt = target;
    return camera;
  }
};

TEST(VirtualCamera, TheFollowOffsetTurnsWithTheTargetByTheBindingMode) {
  struct Case {
    BindingMode mode;
    glm::vec3 expected;  // camera position for a target at the origin turned by yaw 90 and pitch 30
  };
  // With the full lock the offset is 2 along the tilted up axis and 10 back along the lowered
  // nose: x = -8.66 + 1 = -7.66 and y = 1.73 + 5 = 6.73.
  const float c30 = std::cos(glm::radians(30.0f));
  const float s30 = std::sin(glm::radians(30.0f));
  // Offset (0, 2, -10); yaw 90 turns forward (+z) to +x; pitch 30 lowers the nose.
  const std::vector<Case> cases = {
      {BindingMode::WorldSpace, {0, 2, -10}},
      {BindingMode::LockToTargetWithWorldUp, {-10, 2, 0}},
      {BindingMode::LockToTarget, {-10 * c30 + 2 * s30, 2 * c30 + 10 * s30, 0}},
  };
  for (const Case& c : cases) {
    // A new world for each case leaves the single frame no earlier camera position to ease from.
    FollowFixture f;
    f.target->GetTransform().SetEulerAngles({30, 90, 0});
    auto& camera = f.Rig<VirtualCamera>("Chase");
    camera.transposer.bindingMode = c.mode;
    camera.transposer.followOffset = {0, 2, -10};
    f.world.StepFrames(1);
    ExpectNear(f.output->GetTransform().Position(), c.expected, 1e-3f,
               "binding " + std::to_string(int(c.mode)));
    // The target sits at the origin, so the negated camera position points at it.
    const glm::vec3 toTarget = glm::normalize(-f.output->GetTransform().Position());
    ExpectNear(f.output->GetTransform().Forward(), toTarget, 1e-3f, "looks at the target");
  }
}

TEST(VirtualCamera, PositionDampingLagsBehindAMovingTargetAndCatchesUp) {
  FollowFixture f;
  auto& camera = f.Rig<VirtualCamera>("Chase");
  camera.transposer.bindingMode = BindingMode::WorldSpace;
  camera.transposer.followOffset = {0, 0, -10};
  camera.transposer.xDamping = 1.0f;
  camera.transposer.zDamping = 0.0f;
  // This frame settles the camera at (0, 0, -10), giving the damping a starting point for the jump
  // that follows.
  f.world.StepFrames(1);
  // The undamped goal becomes (20, 0, -5): z must arrive within one frame, while x may cover less
  // than a quarter of its way.
  f.target->GetTransform().localPosition = {20, 0, 5};
  f.world.StepFrames(1);
  const glm::vec3 soon = f.output->GetTransform().Position();
  EXPECT_NEAR(soon.z, -5.0f, 1e-3f) << "no z damping: at once";
  EXPECT_GT(soon.x, 0.0f);
  EXPECT_LT(soon.x, 5.0f) << "x damping lags";
  // Sixty frames are about a second here; 1% of the 20 unit gap is 0.2, just inside the tolerance.
  f.world.StepFrames(60);  // one damping time closes 99% of the gap
  EXPECT_NEAR(f.output->GetTransform().Position().x, 20.0f, 0.25f);
}

TEST(VirtualCamera, AngularDampingTurnsTheOffsetSlowlyAfterTheTarget) {
  FollowFixture f;
  auto& camera = f.Rig<VirtualCamera>("Chase");
  camera.transposer.followOffset = {0, 0, -10};
  // Position damping is off, so whatever lag remains comes from the yaw damping alone.
  camera.transposer.xDamping = camera.transposer.yDamping = camera.transposer.zDamping = 0.0f;
  camera.transposer.yawDamping = 2.0f;
  f.world.StepFrames(1);
  f.target->GetTransform().SetEulerAngles({0, 90, 0});
  f.world.StepFrames(6);
  const glm::vec3 behind = f.output->GetTransform().Position();
  // A finished turn puts the camera at x = -10 and half a turn at -7.07. The two bounds say it has
  // started but is not yet half way.
  EXPECT_GT(behind.x, -10.0f * std::sin(glm::radians(45.0f))) << "not yet swung round";
  EXPECT_LT(behind.x, 0.0f);
  f.world.StepFrames(240);
  ExpectNear(f.output->GetTransform().Position(), {-10, 0, 0}, 0.05f, "swung behind the turned target");
}

// Pins the camera's height at the last stage, whatever the body computed.
struct LockHeight : Component, CameraExtension {
  float height = 10.0f;
  // Grows with each call, so the expected list holds for exactly one frame.
  std::vector<CameraStage> stages;
  void PostPipelineStage(VirtualCameraBase&, CameraStage stage, CameraState& state, float) override {
    stages.push_back(stage);
    // Body and Aim have already run by this stage, so neither can overwrite the height.
    if (stage == CameraStage::Finalize) state.rawPosition.y = height;
  }
};

TEST(VirtualCamera, AnExtensionSeesEveryStageAndMayPinACoordinateAtTheEnd) {
  FollowFixture f;
  auto& camera = f.Rig<VirtualCamera>("Chase");
  camera.transposer.followOffset = {0, 3, -10};
  auto& lock = camera.GetEntity().AddComponent<LockHeight>();
  // Unpinned, the camera would sit at 500 + 3 = 503, far from the pinned 10.
  f.target->GetTransform().localPosition = {0, 500, 0};
  f.world.StepFrames(1);
  // Comparing whole vectors also shows that each stage arrives once and in this order.
  EXPECT_EQ(lock.stages, (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                                   CameraStage::Finalize}));
  EXPECT_NEAR(f.output->GetTransform().Position().y, 10.0f, 1e-4f);
  lock.SetEnabled(false);
  f.world.StepFrames(1);
  EXPECT_NEAR(f.output->GetTransform().Position().y, 503.0f, 1e-3f) << "a disabled extension is skipped";
}

TEST(FreeLookCamera, TheHeadingTurnsTheCameraAroundTheTargetOnTheOrbits) {
  FollowFixture f;
  auto& rig = f.Rig<FreeLookCamera>("Showroom");
  // Each orbit is a height and a radius, listed from the top down; a yAxisValue of 1 selects the
  // first.
  rig.orbits = {{{6, 4}, {2, 10}, {0, 3}}};
  f.world.StepFrames(1);
  ExpectNear(f.output->GetTransform().Position(), {0, 2, -10}, 1e-3f, "heading 0, middle orbit");

  // The heading swings the camera from -z round to -x, at the middle orbit's new radius of 6.
  rig.xAxis.value = 90.0f;
  rig.orbits[1].radius = 6.0f;  // the hangar changes the middle radius per aircraft
  f.world.StepFrames(1);
  ExpectNear(f.output->GetTransform().Position(), {-6, 2, 0}, 1e-3f, "a quarter turn, new radius");

  rig.yAxisValue = 1.0f;
  f.world.StepFrames(1);
  EXPECT_NEAR(f.output->GetTransform().Position().y, 6.0f, 1e-3f);
  // 0.25 lies half way between the bottom orbit (0, 3) and the middle one (2, 6): height 1, radius
  // 4.5.
  EXPECT_EQ(rig.OrbitAt(0.25f).height, 1.0f);
  EXPECT_EQ(rig.OrbitAt(0.25f).radius, 4.5f);

  rig.xAxis.value = 0.0f;
  // Half input at a top speed of 60 degrees a second turns 30 degrees in the second that follows.
  rig.xAxis.inputValue = 0.5f;
  rig.xAxis.maxSpeed = 60.0f;
  f.world.StepFrames(60);
  EXPECT_NEAR(rig.xAxis.value, 30.0f, 0.6f) << "an input value turns it steadily";
}

}  // namespace
}  // namespace sky
