/*
 * Measures tracks by arc length and then lets carts ride them. A cart's position is a distance
 * along its track, which stepping the world advances by speed; the tests compare it, and the
 * cart's transform, with what the track itself evaluates at that distance. Fields are set straight
 * on the components, so changes count from the next step or query.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/dolly_cart.h"
#include "platform/camera/dolly_track.h"
#include "support/test_world.h"

namespace sky {
namespace {

TEST(DollyTrack, LengthFollowsTheWaypointsAndTheirJoins) {
  test::TestWorld world;
  auto& track = world.GetScene().CreateEntity("Track").AddComponent<DollyTrack>();
  track.smooth = false;
  // The legs are 30 and 40 long, 70 in all; looping adds the closing leg from (40, 0, 30) to the
  // origin, which is 50, for 120.
  track.waypoints = {{{0, 0, 0}}, {{0, 0, 30}}, {{40, 0, 30}}};
  EXPECT_NEAR(track.PathLength(), 70.0f, 1e-3f);
  track.looped = true;
  EXPECT_NEAR(track.PathLength(), 120.0f, 1e-3f) << "a loop closes back to the start";
  track.looped = false;
  track.smooth = true;
  const float smooth = track.PathLength();
  EXPECT_GT(smooth, 70.0f) << "a curve through the corner point is longer than the corner";
  EXPECT_LT(smooth, 75.0f) << "but only a little: it does not overshoot";
  for (float d : {0.0f, 0.25f * smooth, 0.5f * smooth, smooth}) {
    // Distances are arc lengths (measured on samples, so within a percent or two): points a
    // distance apart are about that far apart in space.
    const float step = 1.0f;
    // The far point is clamped to the track's end, so at d = smooth both points coincide and the
    // gap is 0. The lower bound below is skipped for that case.
    const float gap =
        glm::length(track.EvaluatePosition(std::min(d + step, smooth)) - track.EvaluatePosition(d));
    EXPECT_LE(gap, step * 1.02f);
    if (d + step <= smooth) {
      EXPECT_GT(gap, 0.9f * step);
    }
  }
}

TEST(DollyCart, RidesTheTrackInPhysicsStepsAndStopsExactlyAtItsLength) {
  test::TestWorld world;
  Entity& trackEntity = world.GetScene().CreateEntity("Track");
  // Moved off the origin so that a cart ignoring the track's transform would miss the expected
  // points.
  trackEntity.GetTransform().localPosition = {100, 0, 0};
  auto& track = trackEntity.AddComponent<DollyTrack>();
  track.waypoints = {{{0, 0, 0}}, {{0, 0, 50}}, {{0, 20, 100}}};
  auto& cart = world.GetScene().CreateEntity("Plane").AddComponent<DollyCart>();
  cart.track = &track;
  cart.speed = 30.0f;
  world.StepPhysicsSteps(50);  // one second
  EXPECT_NEAR(cart.position, 30.0f, 1e-3f);
  EXPECT_NEAR(glm::length(cart.GetTransform().Position() - track.EvaluatePosition(30.0f)), 0.0f, 1e-4f);
  EXPECT_GT(cart.GetTransform().Forward().z, 0.9f) << "faces along the track";

  // Four more seconds at 30 would reach 150, well past the end of this track.
  world.StepPhysicsSteps(200);
  EXPECT_EQ(cart.position, track.PathLength()) << "held at the end, equal to the length";
  EXPECT_TRUE(cart.AtEnd());
  const glm::vec3 end = trackEntity.GetTransform().TransformPoint({0, 20, 100});
  EXPECT_NEAR(glm::length(cart.GetTransform().Position() - end), 0.0f, 1e-3f);

  world.GetTime().SetTimeScale(0.0f);
  // The speed is still 30, so a single physics step would move the cart off this value.
  cart.position = 10.0f;
  world.StepFrames(10);
  EXPECT_EQ(cart.position, 10.0f) << "no physics steps while paused";
}

TEST(DollyCart, WrapsOnALoopAndStaysPutWithoutATrack) {
  test::TestWorld world;
  auto& track = world.GetScene().CreateEntity("Track").AddComponent<DollyTrack>();
  track.smooth = false;
  track.looped = true;
  track.waypoints = {{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 10}}, {{0, 0, 10}}};
  auto& cart = world.GetScene().CreateEntity("Cart").AddComponent<DollyCart>();
  cart.track = &track;
  cart.speed = 10.0f;
  cart.updateMethod = DollyCart::UpdateMethod::Frame;
  // The square is 40 around and the cart covers 45, so it wraps to 5. The tolerance allows 0.02 s
  // of travel.
  world.StepGameSeconds(4.5);
  EXPECT_NEAR(cart.position, 5.0f, 0.2f);
  EXPECT_FALSE(cart.AtEnd());

  // Without a track the cart must leave its transform alone, even with its speed still set.
  cart.track.Reset();
  cart.GetTransform().localPosition = {7, 7, 7};
  world.StepFrames(5);
  EXPECT_EQ(cart.GetTransform().localPosition, glm::vec3(7, 7, 7));
}

}  // namespace
}  // namespace sky
