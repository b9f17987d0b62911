/*
 * Sends a follower along a path of waypoints and checks position, heading and the end event after
 * measured stretches of game time. The path takes its points from its child entities unless it is
 * given an explicit list. StartMoving puts the follower at the beginning, frames carry it on, and
 * the end callback counts arrivals.
 */
#include <gtest/gtest.h>

#include "platform/anim/waypoint_path.h"
#include "support/test_world.h"

namespace sky {
namespace {

struct PathFixture {
  test::TestWorld world;
  WaypointPath* path = nullptr;
  SplineFollower* follower = nullptr;
  int ended = 0;

  PathFixture() {
    Entity& p = world.GetScene().CreateEntity("SplinePath");
    path = &p.AddComponent<WaypointPath>();
    // Without smoothing the path is two straight legs of 10 units each, so at speed 10 it takes
    // exactly 2 s and positions can be worked out by hand.
    path->smooth = false;
    for (glm::vec3 point : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 10), glm::vec3(10, 0, 10)}) {
      world.GetScene().CreateEntity("Waypoint", &p).GetTransform().localPosition = point;
    }
    follower = &world.GetScene().CreateEntity("Plane").AddComponent<SplineFollower>();
    follower->path = path;
    follower->speed = 10.0f;
    // The callback captures this fixture's address, so the fixture must not be copied or moved.
    follower->onPathEnd.push_back([this] { ++ended; });
  }
};

TEST(SplineFollower, FliesThePathAtItsSpeedAndSignalsTheEndOnce) {
  PathFixture f;
  f.world.StepGameSeconds(1.0);
  EXPECT_EQ(f.follower->GetTransform().Position(), glm::vec3(0.0f)) << "nothing moves before StartMoving";
  f.follower->StartMoving();
  f.world.StepGameSeconds(0.5);
  EXPECT_NEAR(f.follower->GetTransform().Position().z, 5.0f, 0.2f);
  EXPECT_NEAR(f.follower->GetTransform().Forward().z, 1.0f, 1e-3f) << "faces along the path";
  f.world.StepGameSeconds(1.0);
  // 1.5 s at speed 10 is 15 units: 10 along z to the corner, then 5 along x.
  EXPECT_NEAR(f.follower->GetTransform().Position().x, 5.0f, 0.2f);
  EXPECT_NEAR(f.follower->GetTransform().Forward().x, 1.0f, 1e-3f) << "turned at the corner";
  EXPECT_EQ(f.ended, 0);
  // 2.1 s in total, just past the 2 s the path takes. The follower stops exactly on the last
  // waypoint and does not overshoot.
  f.world.StepGameSeconds(0.6);
  EXPECT_EQ(f.ended, 1);
  EXPECT_FALSE(f.follower->IsMoving());
  EXPECT_NEAR(glm::length(f.follower->GetTransform().Position() - glm::vec3(10, 0, 10)), 0.0f, 1e-4f);
  f.world.StepGameSeconds(1.0);
  EXPECT_EQ(f.ended, 1) << "the end event fires once";

  f.follower->StartMoving();
  EXPECT_EQ(f.follower->GetTransform().Position(), glm::vec3(0.0f)) << "starting again starts over";
}

TEST(SplineFollower, ALoopedPathNeverEndsAndExplicitWaypointsOverrideTheChildren) {
  PathFixture f;
  f.path->looped = true;
  f.follower->StartMoving();
  // 50 units of travel, well over the 20 of the open path, so a path that was not looped would
  // have ended.
  f.world.StepGameSeconds(5.0);
  EXPECT_EQ(f.ended, 0);
  EXPECT_TRUE(f.follower->IsMoving());

  Entity& a = f.world.GetScene().CreateEntity("A");
  Entity& b = f.world.GetScene().CreateEntity("B");
  b.GetTransform().localPosition = {0, 30, 0};
  f.path->waypoints = {&a, &b};
  f.path->looped = false;
  // The children would give a length of 20; 30 is the distance from A to B alone.
  EXPECT_NEAR(f.path->Length(), 30.0f, 1e-3f);
}

}  // namespace
}  // namespace sky
