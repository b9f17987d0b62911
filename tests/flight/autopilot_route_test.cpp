// The automatic pilot, the route and its tracker, the landing region and button, and the gear.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/button_controller.h"
#include "platform/anim/animator.h"
#include "support/flight/flight_test_world.h"

namespace sky::test {
namespace {

// Flies the test aircraft under automatic control and checks the parts that guide it. Autopilot,
// tracker, landing region and gear run in a full flight world, advanced by physics steps, by
// frames or until a condition holds; the route needs just a bare scene of waypoints and is tested
// in a smooth and a straight style. Many tests switch the player's pilot off before another guide
// takes over, so that the two do not both set the inputs.
TEST(AutopilotTest, WithoutATargetItClosesTheThrottleWithAirBrakes) {
  FlightTestWorld w;
  w.PlaceFlying({0, 400, 0}, 0, 100);
  w.Pilot().SetEnabled(false);
  w.Autopilot().SetEnabled(true);
  w.Autopilot().SetTarget(nullptr);
  w.StepPhysicsSteps(1);
  EXPECT_TRUE(w.Plane().AirBrakes());
  EXPECT_FLOAT_EQ(w.Plane().ThrottleInput(), -1.0f);
}

TEST(AutopilotTest, BelowTheTakeoffHeightItOnlyPitchesUntilItHasOnceBeenAbove) {
  FlightTestWorld w;
  Entity& target = w.GetScene().CreateEntity("Beacon");
  target.GetTransform().localPosition = {400, 60, 400};  // up and to the right
  w.Pilot().SetEnabled(false);
  w.Autopilot().SetTarget(&target);
  w.Autopilot().SetEnabled(true);
  w.Buttons().SetAxis("Speed", 1.0f);
  // 15 is clear of the ground but under the height of 20 that sets the taken-off flag, so this
  // catches the stretch where only pitch is steered. The test fails here if that height is not
  // reached within 30 seconds.
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Plane().Altitude() > 15.0f; }, 30.0));
  EXPECT_FALSE(w.Autopilot().TakenOff());
  EXPECT_FLOAT_EQ(w.Plane().YawInput(), 0.0f) << "no steering yet";
  EXPECT_NE(w.Plane().PitchInput(), 0.0f);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Autopilot().TakenOff(); }, 30.0));
  EXPECT_GT(w.Plane().Altitude(), 20.0f);
  w.StepPhysicsSteps(1);
  EXPECT_GT(w.Plane().YawInput(), 0.0f) << "now it turns towards the target on its right";
  w.Plane().Reset();
  w.Autopilot().Reset();
  EXPECT_FALSE(w.Autopilot().TakenOff());
}

TEST(AutopilotTest, ItFliesToATargetAndTheWanderStaysWithinItsDistance) {
  FlightTestWorld w;
  Entity& target = w.GetScene().CreateEntity("Beacon");
  target.GetTransform().localPosition = {800, 300, 800};
  // The beacon is 800 to the side and 1600 ahead, about 1790 away, or 15 seconds at 120. The limit
  // of 40 seconds leaves room for the turn.
  w.PlaceFlying({0, 300, -800}, 0, 120);
  w.Pilot().SetEnabled(false);
  w.Autopilot().SetTarget(&target);
  w.Autopilot().SetEnabled(true);
  float closest = 1e9f;
  w.World().RunUntil(
      [&] {
        closest = std::min(
            closest, glm::length(w.Aircraft().GetTransform().Position() - target.GetTransform().Position()));
        return closest < 30.0f;
      },
      40.0);
  EXPECT_LT(closest, 30.0f);
  // Steps of 0.37 land at varied points between whole numbers, where Perlin noise changes. Noise
  // that stays within 0..1 is what keeps the wander bounded.
  for (float t = 0.0f; t < 200.0f; t += 0.37f) {
    const float n = AeroplaneAiControl::PerlinNoise(t, w.Autopilot().RandomPerlin());
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
  }
}

// A square route 10 on a side: (0,0,0) (10,0,0) (10,0,10) (0,0,10), 40 long, closed.
class RouteTest : public ::testing::TestWithParam<bool> {
protected:
  RouteTest()
      : world([this](Scene& scene) {
          Entity& route = scene.CreateEntity("Route");
          auto& c = route.AddComponent<WaypointCircuit>();
          c.smoothRoute = GetParam();
          for (glm::vec3 p :
               {glm::vec3(0, 0, 0), glm::vec3(10, 0, 0), glm::vec3(10, 0, 10), glm::vec3(0, 0, 10)}) {
            Entity& waypoint = scene.CreateEntity("W", &route);
            waypoint.GetTransform().localPosition = p;
            c.waypointList.emplace_back(&waypoint);
          }
        }) {}
  WaypointCircuit& Circuit() { return *world.GetScene().Find("Route")->GetComponent<WaypointCircuit>(); }
  TestWorld world;
};

TEST_P(RouteTest, RoutePassesThroughTheWaypointsAndWraps) {
  WaypointCircuit& c = Circuit();
  // Four straight sides of 10. The smooth style has the same length, because distance is measured
  // between waypoints and not along the curve.
  EXPECT_FLOAT_EQ(c.Length(), 40.0f);
  EXPECT_EQ(c.numPoints(), 4);
  // Distances wrap by the length in both directions: 50 - 40 = 10 and -30 + 40 = 10, both the
  // second waypoint.
  for (auto [d, p] : {std::pair{0.0f, glm::vec3(0, 0, 0)}, std::pair{10.0f, glm::vec3(10, 0, 0)},
                      std::pair{30.0f, glm::vec3(0, 0, 10)}, std::pair{40.0f, glm::vec3(0, 0, 0)},
                      std::pair{50.0f, glm::vec3(10, 0, 0)}, std::pair{-30.0f, glm::vec3(10, 0, 0)}}) {
    const glm::vec3 at = c.GetRoutePosition(d);
    EXPECT_NEAR(glm::length(at - p), 0.0f, 1e-4f) << "at " << d;
  }
  const RoutePoint second = c.GetRoutePoint(15.0f);
  // Half way along the second side the smooth route is at x = (9 * 10 + 9 * 10) / 16 = 11.25,
  // hence the wider tolerance; z is 5 in both styles by symmetry.
  EXPECT_NEAR(second.position.x, 10.0f, GetParam() ? 2.0f : 1e-4f);
  EXPECT_NEAR(second.position.z, 5.0f, 1e-4f);
  EXPECT_NEAR(glm::length(second.direction), 1.0f, 1e-4f);
  EXPECT_GT(second.direction.z, 0.9f) << "heading along the second side";
}

TEST_P(RouteTest, StraightRouteStaysOnTheSidesSmoothRouteBulgesOutwards) {
  const RoutePoint mid = Circuit().GetRoutePoint(5.0f);
  if (GetParam()) {
    // Catmull-Rom through (0,0,10), (0,0,0), (10,0,0), (10,0,10) at half way.
    EXPECT_NEAR(mid.position.x, 5.0f, 1e-4f);
    // At half way the curve is (9 * (p1 + p2) - p0 - p3) / 16. The z values are 10, 0, 0 and 10,
    // which gives -20 / 16 = -1.25, outside the square.
    EXPECT_NEAR(mid.position.z, -1.25f, 1e-4f);
  } else {
    EXPECT_NEAR(glm::length(mid.position - glm::vec3(5, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(mid.direction - glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, RouteTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Smooth" : "Straight"; });

TEST(RouteTest, FewerThanTwoWaypointsMakeARouteOfNoLength) {
  TestWorld world([](Scene& scene) {
    Entity& one = scene.CreateEntity("Only");
    one.GetTransform().localPosition = {3, 4, 5};
    scene.CreateEntity("Route").AddComponent<WaypointCircuit>().waypointList = {&one};
  });
  auto& c = *world.GetScene().Find("Route")->GetComponent<WaypointCircuit>();
  EXPECT_FLOAT_EQ(c.Length(), 0.0f);
  // With no length to wrap by and no side to head along, a distance of 12 gives the only waypoint
  // and a zero direction, not NaN from a division by zero.
  EXPECT_EQ(c.GetRoutePoint(12.0f).position, glm::vec3(3, 4, 5));
  EXPECT_EQ(c.GetRoutePoint(12.0f).direction, glm::vec3(0.0f));
}

TEST(TrackerTest, SmoothTargetRunsAheadAndProgressFollowsTheAircraft) {
  FlightTestWorld w;
  WaypointProgressTracker& tracker = w.Tracker();
  w.PlaceFlying({0, 120, -1500}, 0, 80);
  w.Pilot().SetEnabled(false);
  w.Plane().justThrottle = true;
  tracker.SetEnabled(true);
  for (int frame = 0; frame < 60; ++frame) {
    w.StepFrames(1);
    // Measuring the first move from the origin would give about 1505 units in 1/60 s, some 90000
    // per second, so even a small part of such a jump would break this limit.
    ASSERT_LT(tracker.Speed(), 81.0f) << "no jump from a first position at the origin";
  }
  const glm::vec3 aircraft = w.Aircraft().GetTransform().Position();
  const glm::vec3 target = tracker.target->GetTransform().Position();
  EXPECT_GT(target.z, aircraft.z + 25.0f) << "ahead by the look-ahead and more with speed";
  // The progress point trails the aircraft closely (it gains half the gap each frame once passed).
  EXPECT_NEAR(tracker.ProgressDistance(), aircraft.z + 1500.0f, 5.0f);
  EXPECT_NEAR(tracker.Speed(), 80.0f, 40.0f) << "eases towards the aircraft's speed";
}

TEST(TrackerTest, PointToPointTakesTheNextWaypointWhenCloseAndWraps) {
  FlightTestWorld w;
  WaypointProgressTracker& tracker = w.Tracker();
  tracker.progressStyle = ProgressStyle::PointToPoint;
  tracker.pointToPointThreshold = 4.0f;
  w.Pilot().SetEnabled(false);
  tracker.SetEnabled(true);
  w.StepFrames(1);
  const auto& list = tracker.circuit->waypointList;
  EXPECT_EQ(tracker.target->GetTransform().Position(), list[0]->GetTransform().Position());
  // Runs one past the last index, so the final round expects the wrap to 0. Each round reads the
  // target again, as the step before moved it on, and places the aircraft 1 unit away, inside the
  // threshold of 4.
  for (std::size_t i = 1; i <= list.size(); ++i) {
    w.Aircraft().GetTransform().SetPosition(tracker.target->GetTransform().Position() + glm::vec3(1, 0, 0));
    w.StepFrames(1);
    EXPECT_EQ(tracker.ProgressNum(), static_cast<int>(i % list.size()));
  }
}

TEST(TrackerTest, MakesItsOwnTargetWhenTheSceneGivesNone) {
  FlightTestWorld w;
  w.Tracker().target.Reset();
  w.Tracker().SetEnabled(true);
  w.StepFrames(1);
  ASSERT_TRUE(w.Tracker().target);
  EXPECT_EQ(w.Tracker().target->Name(), "Aircraft Waypoint Target");
}

TEST(LandingRegionTest, ButtonShowsOnlyWhileThePlayerStaysInside) {
  FlightTestWorld w;
  Entity& button = w.Find("AutoLandingButton");
  w.StepPhysicsSteps(1);
  EXPECT_FALSE(button.ActiveSelf()) << "hidden at start";
  // Another aircraft in the region changes nothing.
  Entity& other = BuildTestAircraft(w.GetScene(), "Rival");
  other.SetTag("Opponent");
  other.GetTransform().SetPosition({100, 150, -1450});
  // Without gravity it does not fall out of the region during the five steps.
  other.GetComponent<RigidBody>()->SetUseGravity(false);
  w.StepPhysicsSteps(5);
  EXPECT_FALSE(button.ActiveSelf());
  w.PlaceFlying({0, 150, -1650}, 0, 100);
  w.StepPhysicsSteps(2);
  EXPECT_TRUE(button.ActiveSelf());
  // From -1650 to -1150 is 500 units, about 5 seconds at 100, so the limit of 10 seconds leaves
  // ample time to get out.
  w.World().RunUntil([&] { return w.Aircraft().GetTransform().Position().z > -1150.0f; }, 10.0);
  EXPECT_FALSE(button.ActiveSelf()) << "hidden once it leaves";
}

TEST(LandingRegionTest, AutoLandingButtonHandsOverAndDoesNothingWithoutAFlightModel) {
  FlightTestWorld w;
  auto& buttons = *w.Find("FlightControls").GetComponent<ButtonController>();
  // Held kinematic so that the handover has something to undo: the last check shows that the
  // button releases the body.
  w.Body().SetKinematic(true);
  w.StepPhysicsSteps(1);
  buttons.aeroplaneController.Reset();
  buttons.AutoLanding();
  EXPECT_TRUE(w.Pilot().Enabled());
  buttons.aeroplaneController = &w.Plane();
  buttons.AutoLanding();
  EXPECT_FALSE(w.Pilot().Enabled());
  EXPECT_TRUE(w.Autopilot().Enabled());
  EXPECT_TRUE(w.Tracker().Enabled());
  EXPECT_FALSE(w.Body().IsKinematic());
}

// The gear on an aircraft whose altitude and climb the test sets directly.
class LandingGearTest : public ::testing::Test {
protected:
  LandingGearTest() {
    w.Pilot().SetEnabled(false);
    driver = &w.HoldForModelTest({5000, 30, 0});  // over nothing: altitude is the height
    w.Buttons().SetAxis("Speed", 0.0f);
    animator = &w.Aircraft().AddComponent<Animator>();
  }
  // One frame at `height` moving vertically at `climb`.
  void FrameAt(float height, float climb) {
    w.Aircraft().GetTransform().SetPosition({5000, height, 0});
    w.Body().SetVelocity({0, climb, 0});
    // Position and velocity are set anew for each call, so no drift builds up: at a climb of 1, a
    // frame of 0.02 s moves the aircraft by just 0.02, and a test height such as 41 stays
    // practically exact.
    w.StepFrames(1, 0.02);
  }
  bool WheelsShown() { return w.Find("Aircraft/NoseWheel").ActiveSelf(); }
  FlightTestWorld w;
  FlightDriver* driver = nullptr;
  Animator* animator = nullptr;
  LandingGear& gear() { return *w.Aircraft().GetComponent<LandingGear>(); }
};

TEST_F(LandingGearTest, ClimbingThroughRaisesDescendingThroughLowers) {
  FrameAt(41, -1);
  EXPECT_EQ(gear().State(), GearState::Lowered) << "above but sinking: stays down";
  FrameAt(41, 1);
  EXPECT_EQ(gear().State(), GearState::Raised);
  EXPECT_FALSE(WheelsShown());
  EXPECT_EQ(animator->GetInteger("GearState"), -1);
  FrameAt(39, 1);
  EXPECT_EQ(gear().State(), GearState::Raised) << "below but climbing: stays up";
  FrameAt(39, -1);
  EXPECT_EQ(gear().State(), GearState::Lowered);
  EXPECT_TRUE(WheelsShown());
  EXPECT_EQ(animator->GetInteger("GearState"), 1);
}

TEST_F(LandingGearTest, AtMostOneChangePerFrameEvenWithOverlappingAltitudes) {
  gear().raiseAtAltitude = 30;
  gear().lowerAtAltitude = 50;  // at 40 both conditions' heights hold
  // At 40 the climb alone decides: the lowered gear is raised, then lowered, then raised again. If
  // raising and lowering could both happen in one frame, the state would end where it began and
  // the check would fail.
  for (float climb : {1.0f, -1.0f, 1.0f}) {
    const GearState before = gear().State();
    FrameAt(40, climb);
    EXPECT_NE(gear().State(), before) << "changes once";
  }
  FrameAt(40, 1);
  EXPECT_EQ(gear().State(), GearState::Raised) << "a second climb frame changes nothing";
  // The state is still Raised here, so the wheels appear because of the switch-off and not because
  // of a descent.
  gear().SetEnabled(false);
  EXPECT_TRUE(WheelsShown()) << "switched off, the gear shows the wheels";
}

}  // namespace
}  // namespace sky::test
