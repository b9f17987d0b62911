// The shake: random per-axis offsets each frame for its duration, left in place afterwards, and a
// second request during a shake is ignored.
#include "camera/shake_effect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_world.h"

namespace sky::test {
namespace {

TEST(ShakeEffectTest, ShakesForItsDurationAndLeavesTheObjectDisplaced) {
  TestWorld world;
  Entity& object = world.GetScene().CreateEntity("Object");
  auto& shake = object.AddComponent<ShakeEffect>();
  world.StepFrames(1);

  shake.StartShake();
  EXPECT_TRUE(shake.isShaking);
  int frames = 1;  // the first offset lands at once
  glm::vec3 last = object.GetTransform().Position();
  int moves = last != glm::vec3(0.0f) ? 1 : 0;
  while (shake.isShaking && frames < 200) {
    shake.StartShake();  // ignored while shaking
    world.StepFrames(1);
    const glm::vec3 now = object.GetTransform().Position();
    if (shake.isShaking || now != last) {
      const glm::vec3 step = now - last;
      EXPECT_LE(std::abs(step.x), shake.shakeMagnitude);
      EXPECT_LE(std::abs(step.y), shake.shakeMagnitude);
      EXPECT_LE(std::abs(step.z), shake.shakeMagnitude);
    }
    if (now != last) ++moves;
    last = now;
    ++frames;
  }
  EXPECT_FALSE(shake.isShaking);
  // 0.5 s of 1/60 s frames: 30 offsets (31 when the summed frame times round low), one a frame.
  EXPECT_GE(moves, 30);
  EXPECT_LE(moves, 31);
  const glm::vec3 displaced = object.GetTransform().Position();
  world.StepFrames(10);
  EXPECT_EQ(object.GetTransform().Position(), displaced) << "not restored, not shaking any more";
  EXPECT_NE(displaced, glm::vec3(0.0f));
}

TEST(ShakeEffectTest, CanStartAgainAfterTheObjectWasSwitchedOffMidShake) {
  TestWorld world;
  Entity& object = world.GetScene().CreateEntity("Object");
  auto& shake = object.AddComponent<ShakeEffect>();
  shake.StartShake();
  world.StepFrames(3);
  object.SetActive(false);  // stops the shake's sequence
  world.StepFrames(1);
  object.SetActive(true);
  const glm::vec3 before = object.GetTransform().Position();
  shake.StartShake();
  world.StepFrames(40);
  EXPECT_NE(object.GetTransform().Position(), before);
  EXPECT_FALSE(shake.isShaking);
}

}  // namespace
}  // namespace sky::test
