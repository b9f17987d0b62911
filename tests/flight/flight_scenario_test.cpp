// Whole flights on the test map: a take-off under the pilot input, held attitudes, and an
// automatic landing from the landing region to a stop on the runway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flight/button_controller.h"
#include "support/flight/flight_test_world.h"

namespace sky::test {
namespace {

constexpr float kDeg = 0.0174533f;

TEST(FlightScenarioTest, TakesOffClimbsAndSettlesTowardsLevelFlightWithTheStickReleased) {
  FlightTestWorld w;
  AeroplaneController& plane = w.Plane();
  w.Buttons().SetAxis("Speed", 1.0f);
  w.StepGameSeconds(3.0);
  EXPECT_GT(plane.ForwardSpeed(), 20.0f) << "accelerates along the runway";
  EXPECT_LT(plane.Altitude(), 3.5f) << "still on its wheels";

  const auto wheels = w.Aircraft().GetComponentsInChildren<WheelCollider>();
  ASSERT_EQ(wheels.size(), 3u);
  ASSERT_TRUE(w.World().RunUntil(
      [&] {
        return std::none_of(wheels.begin(), wheels.end(), [](auto* wheel) { return wheel->IsGrounded(); });
      },
      15.0));
  // Lift equals the weight near 82 (0.002 v^2 (1 - v / 300) = 9.81); the wheels leave a little later.
  const float liftOffSpeed = plane.ForwardSpeed();
  EXPECT_GT(liftOffSpeed, 80.0f);
  EXPECT_LT(liftOffSpeed, 100.0f);
  const float liftOffZ = w.Aircraft().GetTransform().Position().z;
  EXPECT_LT(liftOffZ, 800.0f) << "off the ground before the runway ends";

  w.StepGameSeconds(8.0);
  EXPECT_GT(plane.Altitude(), 25.0f) << "climbs";
  // Settled: wings and nose level, climbing gently, close to cruise speed.
  for (int i = 0; i < 4; ++i) {
    w.StepGameSeconds(0.5);
    EXPECT_NEAR(plane.RollAngle(), 0.0f, 1.0f * kDeg);
    EXPECT_NEAR(plane.PitchAngle(), 0.0f, 1.0f * kDeg);
    EXPECT_GT(w.Body().Velocity().y, 0.0f);
    EXPECT_LT(w.Body().Velocity().y, 6.0f);
    EXPECT_NEAR(plane.ForwardSpeed(), 150.0f, 8.0f);
  }
  EXPECT_EQ(w.Aircraft().GetComponent<LandingGear>()->State(), GearState::Lowered)
      << "below 40 the gear stays down";
  EXPECT_FLOAT_EQ(plane.AirplaneCurrentHealth(), 100.0f);
}

TEST(FlightScenarioTest, AHeldStickHoldsABankAndThenAPitch) {
  FlightTestWorld w;
  AeroplaneController& plane = w.Plane();
  w.PlaceFlying({0, 800, -1000}, 0, 140);
  w.Buttons().SetAxis("Horizontal", 0.25f);  // asks for 0.25 * 80 = 20 degrees of bank
  w.StepGameSeconds(6.0);
  for (int i = 0; i < 10; ++i) {
    w.StepGameSeconds(0.5);
    EXPECT_NEAR(plane.RollAngle(), 20.0f * kDeg, 3.0f * kDeg);
    EXPECT_NEAR(plane.PitchAngle(), 0.0f, 3.0f * kDeg);
  }
  w.Buttons().SetAxis("Horizontal", 0.0f);
  w.Buttons().SetAxis("Vertical", -0.5f);  // nose up: 0.5 * 40 degrees above altitude 100
  w.StepGameSeconds(6.0);
  for (int i = 0; i < 10; ++i) {
    w.StepGameSeconds(0.5);
    EXPECT_NEAR(plane.PitchAngle(), -20.0f * kDeg, 3.0f * kDeg);
    EXPECT_NEAR(plane.RollAngle(), 0.0f, 3.0f * kDeg);
  }
  EXPECT_GT(plane.Altitude(), 100.0f);
}

TEST(FlightScenarioTest, AutomaticLandingFollowsTheRouteAndComesToRestOnTheRunway) {
  FlightTestWorld w;
  AeroplaneController& plane = w.Plane();
  Entity& button = w.Find("AutoLandingButton");
  w.PlaceFlying({0, 120, -1650}, 0, 100);
  w.Buttons().SetAxis("Speed", 0.45f);  // the pilot slows down for the approach
  w.StepPhysicsSteps(5);
  ASSERT_TRUE(button.ActiveSelf()) << "inside the landing region the button shows";

  w.Find("FlightControls").GetComponent<ButtonController>()->AutoLanding();
  EXPECT_TRUE(w.Autopilot().Enabled());
  EXPECT_TRUE(w.Tracker().Enabled());
  EXPECT_FALSE(w.Pilot().Enabled());

  // Along the route: never far off the runway's line, descending.
  float lowest = 1e9f;
  ASSERT_TRUE(w.World().RunUntil(
      [&] {
        const glm::vec3 p = w.Aircraft().GetTransform().Position();
        EXPECT_LT(std::abs(p.x), 25.0f) << "at z " << p.z;
        lowest = std::min(lowest, p.y);
        return w.Autopilot().Target() == nullptr;  // the "Landing" trigger cleared it
      },
      30.0));
  EXPECT_TRUE(plane.isAirPlaneDestructable);
  EXPECT_FALSE(w.Find("Aircraft/ChaseCamera").ActiveSelf()) << "the camera in use is switched off";

  ASSERT_TRUE(w.World().RunUntil([&] { return glm::length(w.Body().Velocity()) < 0.3f; }, 40.0));
  const glm::vec3 rest = w.Aircraft().GetTransform().Position();
  EXPECT_LT(std::abs(rest.x), 30.0f);
  EXPECT_GT(rest.z, -800.0f);
  EXPECT_LT(rest.z, 800.0f);
  EXPECT_NEAR(plane.Altitude(), 3.0f, 0.3f) << "on its wheels on the runway";
  EXPECT_FLOAT_EQ(plane.AirplaneCurrentHealth(), 100.0f) << "a landing, not a crash";
  EXPECT_FALSE(w.Pilot().Enabled()) << "the pilot input stays off";
  w.StepGameSeconds(5.0);
  EXPECT_LT(glm::length(w.Body().Velocity()), 0.3f) << "and it stays at rest";
}

}  // namespace
}  // namespace sky::test
