/*
 * Checks the two sources of animation values, keyed curves and easing functions, by plain
 * calculation without a world. Curves are read at keys, between them and outside their range,
 * where the wrap modes decide, and are then edited key by key. Easings are checked at both ends
 * for the whole range of the enum and at a few points whose values follow from their formulas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/anim/curve.h"
#include "platform/anim/easing.h"

namespace sky {
namespace {

TEST(Curve, ValuesAtAndBetweenKeys) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    Curve curve;
    float time;
    float expected;
  };
  const Curve flatEnds = Curve::EaseInOut(0, 0, 1, 1);
  // Each key is time, value, incoming and outgoing tangent. With flat tangents a quarter of the
  // way gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. An outgoing tangent of 2 adds 0.125 * 2 = 0.25
  // to the middle, hence 0.75. Tangents are slopes per unit of time, so over a gap of 2 they count
  // double.
  const std::vector<Case> cases = {
      {"linear at its first key", Curve::Linear(0, 2, 4, 10), 0.0f, 2.0f},
      {"linear at its last key", Curve::Linear(0, 2, 4, 10), 4.0f, 10.0f},
      {"linear between", Curve::Linear(0, 2, 4, 10), 1.0f, 4.0f},
      {"flat tangents: halfway", flatEnds, 0.5f, 0.5f},
      {"flat tangents: a quarter (slow start)", flatEnds, 0.25f, 0.15625f},
      {"a steep start tangent pulls the middle up", Curve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},
      {"tangents scale with the gap between keys", Curve({{0, 0, 0, 1}, {2, 2, 1, 0}}), 1.0f, 1.0f},
      {"three keys: on the middle one", Curve({{0, 0, 0, 0}, {1, 5, 0, 0}, {3, -1, 0, 0}}), 1.0f, 5.0f},
      {"three keys: halfway into the second span", Curve({{0, 0, 0, 0}, {1, 5, 0, 0}, {3, -1, 0, 0}}), 2.0f,
       2.0f},
      {"an infinite tangent holds the value", Curve({{0, 3, 0, inf}, {1, 7, 0, 0}}), 0.99f, 3.0f},
      {"before the first key: clamped", Curve::Linear(1, 5, 2, 6), -10.0f, 5.0f},
      {"after the last key: clamped", Curve::Linear(1, 5, 2, 6), 10.0f, 6.0f},
      {"a single key is constant", Curve({{3, 9, 0, 0}}), -2.0f, 9.0f},
      {"no keys reads 0", Curve(), 1.0f, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(Curve, WrapModesRepeatTheKeysOutsideTheirRange) {
  Curve saw = Curve::Linear(0, 0, 2, 10);
  // Looping takes the time modulo the length of 2: 3.0 reads as 1.0 and 4.5 as 0.5. Ping-pong runs
  // back and forth with a period of 4: -0.5 reads as 0.5, but -2.5 as 4 - 2.5 = 1.5.
  saw.postWrap = CurveWrap::Loop;
  saw.preWrap = CurveWrap::PingPong;
  EXPECT_NEAR(saw.Evaluate(3.0f), 5.0f, 1e-5f);
  EXPECT_NEAR(saw.Evaluate(4.5f), 2.5f, 1e-5f);
  EXPECT_NEAR(saw.Evaluate(-0.5f), 2.5f, 1e-5f) << "ping-pong mirrors";
  EXPECT_NEAR(saw.Evaluate(-2.5f), 7.5f, 1e-5f);
  EXPECT_NEAR(saw.Evaluate(-3.0f), 5.0f, 1e-5f) << "and comes back";
}

TEST(Curve, AddingKeysKeepsThemInTimeOrderAndReplacesAKeyAtTheSameTime) {
  Curve curve;
  curve.AddKey({2, 20, 0, 0});
  curve.AddKey({0, 0, 0, 0});
  // AddKey returns the index at which the key landed, here between the keys at 0 and 2.
  EXPECT_EQ(curve.AddKey({1, 10, 0, 0}), 1);
  curve.AddKey({1, 99, 0, 0});
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_EQ(curve.Keys()[1].value, 99.0f);
  EXPECT_EQ(curve.Keys()[2].time, 2.0f);
  curve.RemoveKey(1);
  // The middle key with its 99 is gone, and halfway between 0 and 20 with flat tangents is 10.
  EXPECT_NEAR(curve.Evaluate(1.0f), 10.0f, 1e-5f);
}

TEST(Easing, EveryEasingStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so the values from Linear to InOutBounce must have no gaps, and an
  // easing added after InOutBounce would not be covered.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 2.0f), 1.0f, 1e-5f) << e << ": progress is clamped";
  }
}

TEST(Easing, KnownValuesInBetween) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked from the formulas: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, InOutQuad at 0.75 is 1
  // - 2 * 0.0625 = 0.875, OutSine at a third is the sine of 30 degrees, and OutBounce first
  // touches 1 at 1 / 2.75.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1.0f / 3.0f, 0.5f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
  // Results may leave the range 0 to 1 even though progress is clamped, so users of these values
  // must not rely on that range.
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f) << "back easings pull back before they go";
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f) << "and overshoot at the end";
}

}  // namespace
}  // namespace sky
