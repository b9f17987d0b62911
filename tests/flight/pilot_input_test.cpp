// The pilot inputs: the stick as a wanted attitude, pitch limits by altitude, the ground rule, the
// turn assist, boost and air brakes, the ceiling, start in the air and the hand-back.
#include <gtest/gtest.h>

#include "flight/aeroplane_user_control_2axis.h"
#include "support/flight/flight_test_world.h"

namespace sky::test {
namespace {

// Hangs a level, motionless aircraft at a chosen height and checks what the pilot input makes of
// the button and joystick axes. A test writes the axes, directly or through Stick, and then runs a
// physics step, because new axis values take effect only in a step. Results are read in two
// places: the pilot holds the wanted values, and the plane holds what was passed on to it.
// Enabling and disabling the pilot act at once, without a step.
constexpr float kDeg = 0.0174533f;

// The aircraft hangs level and still at a height over empty space (outside the map, so its
// altitude is exactly its height), flown by the pilot input.
class PilotInputTest : public ::testing::Test {
protected:
  // Keeps the aircraft from drifting, so that 99.9 and 100 stay on their own sides of a limit.
  // Axes other than Speed are left alone: a second call in the same test keeps Throttle, Boost and
  // the stick as they were.
  void HangAt(float height) {
    Transform& t = w.Aircraft().GetTransform();
    t.SetPosition({5000, height, 0});
    t.SetRotation(glm::quat(1, 0, 0, 0));
    w.Body().SetUseGravity(false);
    w.Body().SetVelocity({0, 0, 0});
    w.Buttons().SetAxis("Speed", 0.0f);  // no engine: the aircraft stays put
    w.StepPhysicsSteps(2);               // the altitude the pilot reads is the last step's
  }
  // Writes both axes on each call, so the direction not under test has to be passed as 0. A single
  // step keeps the aircraft practically level when the result is read.
  void Stick(float horizontal, float vertical) {
    w.Buttons().SetAxis("Horizontal", horizontal);
    w.Buttons().SetAxis("Vertical", vertical);
    w.StepPhysicsSteps(1);
  }

  // Must stay the first member: the two references below are initialised from it, in order of
  // declaration.
  FlightTestWorld w;
  AeroplaneUserControl4Axis& pilot = w.Pilot();
  AeroplaneController& plane = w.Plane();
};

// One height and the pitch angle, in degrees, that a full stick asks for there.
struct PitchLimitCase {
  float altitude;
  float limitDegrees;
};

class PitchLimitTest : public PilotInputTest, public ::testing::WithParamInterface<PitchLimitCase> {};

TEST_P(PitchLimitTest, FullPullAsksForEightyDegreesLowAndFortyFromAltitudeHundred) {
  HangAt(GetParam().altitude);
  // Half a pull keeps the result inside the range of -1 to 1. At 99.9 it asks for 0.5 * 80 = 40
  // degrees, or 0.698 radians; a full pull would ask for 1.396 and be clamped, hiding the limit.
  Stick(0.0f, -0.5f);
  EXPECT_FLOAT_EQ(pilot.tempPitchAngle, GetParam().limitDegrees);
  EXPECT_NEAR(pilot.Pitch(), -0.5f * GetParam().limitDegrees * kDeg, 1e-5f)
      << "level aircraft: the wanted angle";
}

// Altitude 100 itself already has the smaller limit. 15.5 is just above the height of 15 that the
// ground rule uses.
INSTANTIATE_TEST_SUITE_P(Altitudes, PitchLimitTest,
                         ::testing::Values(PitchLimitCase{99.9f, 80.0f}, PitchLimitCase{100.0f, 40.0f},
                                           PitchLimitCase{15.5f, 80.0f}, PitchLimitCase{800.0f, 40.0f}));

TEST_F(PilotInputTest, BelowFifteenTheSidewaysStickOnlyYawsAndBoostIsRefused) {
  HangAt(14.9f);
  w.Buttons().SetAxis("Throttle", 1.0f);
  w.Buttons().SetAxis("Boost", 1.0f);
  Stick(1.0f, 0.0f);
  EXPECT_FLOAT_EQ(pilot.Yaw(), 1.0f);
  EXPECT_FLOAT_EQ(pilot.Roll(), 0.0f) << "wings held level";
  EXPECT_FLOAT_EQ(pilot.BoostInput(), 0.0f);
  // Throttle and Boost are still at 1 from above, so the height is the only thing that differs
  // between the two halves.
  HangAt(15.1f);
  Stick(1.0f, 0.0f);
  // In the air this yaw comes from the turn assist, since a sideways stick of 1 is beyond 0.3.
  EXPECT_FLOAT_EQ(pilot.Yaw(), 1.0f);
  EXPECT_FLOAT_EQ(pilot.Roll(), 1.0f) << "in the air the stick banks (80 degrees asked, clamped)";
  EXPECT_FLOAT_EQ(pilot.BoostInput(), 1.0f);
}

// Starts from the world's own place on the runway and not from HangAt, because the wheels have to
// be on the ground. The stick is never touched, so a growing roll input could only come from the
// aircraft's own bank.
TEST_F(PilotInputTest, ARollLeftOnTheGroundDoesNotGrowIntoAFullRoll) {
  w.Buttons().SetAxis("Speed", 1.0f);
  w.StepGameSeconds(4.0);  // rolling down the runway
  EXPECT_LT(std::abs(w.Plane().RollInput()), 0.05f);
  EXPECT_LT(std::abs(w.Plane().RollAngle()), 1.0f * kDeg);
}

struct TurnAssistCase {
  float horizontal;
  float yaw;
  float pitchBeforeAdjust;  // the vertical stick is 0.8 throughout
};

class TurnAssistTest : public PilotInputTest, public ::testing::WithParamInterface<TurnAssistCase> {};

TEST_P(TurnAssistTest, BeyondPointThreeSidewaysTheTurnAssistYawsAndPullsSlightly) {
  HangAt(50.0f);
  Stick(GetParam().horizontal, 0.8f);
  EXPECT_FLOAT_EQ(pilot.Yaw(), GetParam().yaw);
  // With the assist, -0.35 * 80 = -28 degrees, or -0.489 radians. Without it, 0.8 * 80 = 64
  // degrees is 1.117 radians, which the clamp cuts to 1.
  const float expected = std::clamp(GetParam().pitchBeforeAdjust * 80.0f * kDeg, -1.0f, 1.0f);
  EXPECT_NEAR(pilot.Pitch(), expected, 1e-5f);
}

// Exactly 0.3 does not start the assist, on either side. The yaw takes the sign of the stick,
// while the pull is the same for left and right.
INSTANTIATE_TEST_SUITE_P(Stick, TurnAssistTest,
                         ::testing::Values(TurnAssistCase{0.3f, 0.0f, 0.8f},
                                           TurnAssistCase{0.31f, 1.0f, -0.35f},
                                           TurnAssistCase{-0.3f, 0.0f, 0.8f},
                                           TurnAssistCase{-0.31f, -1.0f, -0.35f}));

TEST_F(PilotInputTest, AirBrakesCancelBoostButTheThrottleInputStaysFull) {
  HangAt(50.0f);
  w.Buttons().SetAxis("Throttle", 1.0f);
  w.Buttons().SetAxis("Boost", 1.0f);
  w.Buttons().SetAxis("AirBrakes", 1.0f);
  w.StepPhysicsSteps(1);
  EXPECT_TRUE(pilot.AirBrakes());
  // The pilot's own throttle value and the plane's throttle input differ here: the brakes turn the
  // first to -1, and the second still follows the axis at 1.
  EXPECT_FLOAT_EQ(pilot.Throttle(), -1.0f);
  EXPECT_FLOAT_EQ(pilot.BoostInput(), 0.0f);
  EXPECT_FLOAT_EQ(plane.ThrottleInput(), 1.0f);
  EXPECT_TRUE(plane.AirBrakes());
}

// The Boost axis stays at 1 throughout and one condition changes before each step, so each refusal
// has a single cause.
TEST_F(PilotInputTest, BoostNeedsTheThrottleAxisAndTheGameManagersPermission) {
  HangAt(50.0f);
  w.Buttons().SetAxis("Boost", 1.0f);
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(pilot.BoostInput(), 0.0f) << "no throttle";
  w.Buttons().SetAxis("Throttle", 1.0f);
  w.Game().boostAllowed = false;
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(pilot.BoostInput(), 0.0f) << "not allowed";
  w.Game().boostAllowed = true;
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(pilot.BoostInput(), 1.0f);
}

// Heights half a unit either side of 5000 show where the rule starts. Full stick asks for 40
// degrees here, or 0.698 radians, so no clamp hides the result.
TEST_F(PilotInputTest, AboveTheCeilingAPullUpIsIgnoredButAPushDownActs) {
  HangAt(5000.5f);
  Stick(0.0f, -1.0f);
  EXPECT_FLOAT_EQ(pilot.Pitch(), 0.0f);
  Stick(0.0f, 1.0f);
  EXPECT_NEAR(pilot.Pitch(), 40.0f * kDeg, 1e-5f);
  HangAt(4999.5f);
  Stick(0.0f, -1.0f);
  EXPECT_NEAR(pilot.Pitch(), -40.0f * kDeg, 1e-5f);
}

TEST_F(PilotInputTest, JoystickLayoutReadsTheJoystickWithItsVerticalNegated) {
  HangAt(50.0f);
  w.Game().isJoystickOrButton = 0;
  w.Buttons().SetAxis("Vertical", 1.0f);  // ignored in this layout
  w.Joystick().SetAxis("Vertical", 0.5f);
  // -0.2 stays below the 0.3 of the turn assist, which would otherwise replace the pitch. The roll
  // asked for is -0.2 * 80 = -16 degrees.
  w.Joystick().SetAxis("Horizontal", -0.2f);
  w.StepPhysicsSteps(1);
  EXPECT_NEAR(pilot.Pitch(), -0.5f * 80.0f * kDeg, 1e-5f) << "stick up pulls the nose up";
  EXPECT_NEAR(pilot.Roll(), -0.2f * 80.0f * kDeg, 1e-5f);
}

TEST_F(PilotInputTest, DisablingResetsTheButtonAxesAndHandsBackOnce) {
  HangAt(50.0f);
  for (const char* axis : {"Boost", "Vertical", "Horizontal", "AirBrakes"}) w.Buttons().SetAxis(axis, 1.0f);
  w.Buttons().SetAxis("Throttle", 0.7f);
  w.StepPhysicsSteps(1);
  // The brake is released for a step before disabling, while the stick and Boost are still held at
  // 1 and have to be cleared by the reset.
  w.Buttons().SetAxis("AirBrakes", 0.0f);
  w.StepPhysicsSteps(1);
  pilot.SetEnabled(false);
  for (const char* axis : {"Boost", "Vertical", "Horizontal", "AirBrakes"})
    EXPECT_FLOAT_EQ(w.Buttons().GetAxis(axis), 0.0f) << axis;
  // The throttle axis is not among those reset, so the engine setting outlives the pilot input. No
  // step runs between disabling and these checks: the reset and the hand-back happen inside
  // SetEnabled.
  EXPECT_FLOAT_EQ(w.Buttons().GetAxis("Throttle"), 0.7f);
  EXPECT_FALSE(pilot.AirBrakes());
  EXPECT_FLOAT_EQ(pilot.Roll(), 0.0f);
  EXPECT_FLOAT_EQ(pilot.Yaw(), 0.0f);
  EXPECT_FLOAT_EQ(plane.ThrottleInput(), 0.7f) << "the hand-back passes the throttle axis";
  EXPECT_FALSE(plane.AirBrakes());
  w.Buttons().SetAxis("Horizontal", 1.0f);
  pilot.SetEnabled(true);
  EXPECT_FLOAT_EQ(w.Buttons().GetAxis("Horizontal"), 0.0f) << "enabling resets them too";
}

TEST_F(PilotInputTest, StartInAirHoldsFullThrottleForFourRealSecondsThenGravityReturns) {
  HangAt(300.0f);
  // Half speed tells the clocks apart: 3.9 real seconds are only 1.95 game seconds, so a timer on
  // game time would still be running at the last checks. HangAt has already switched gravity off,
  // which makes its return visible.
  w.GetTime().SetTimeScale(0.5f);
  pilot.StartInAirFunc();
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(pilot.Throttle(), 1.0f);
  EXPECT_TRUE(pilot.StartInAir());
  w.StepRealSeconds(3.9);
  EXPECT_TRUE(pilot.StartInAir());
  EXPECT_FALSE(w.Body().UseGravity());
  w.StepRealSeconds(0.2);
  EXPECT_FALSE(pilot.StartInAir());
  EXPECT_TRUE(w.Body().UseGravity());
}

TEST_F(PilotInputTest, TwoAxisInputTurnsBrakesWithFire1AndSteersTheThrottle) {
  // The usual pilot input is switched off first, so that only the new component writes to the
  // plane.
  pilot.SetEnabled(false);
  auto& twoAxis = w.Aircraft().AddComponent<AeroplaneUserControl2Axis>();
  HangAt(300.0f);
  w.Buttons().SetAxis("Horizontal", 0.6f);
  w.Buttons().SetAxis("Vertical", 0.9f);
  // Read before the step, because the expected input is the distance from this throttle to full,
  // and the step may move the throttle.
  const float throttleBefore = plane.Throttle();
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(plane.YawInput(), 1.0f);
  EXPECT_NEAR(plane.PitchInput(), -0.35f * 80.0f * kDeg, 1e-4f) << "the turn assist past 0.5";
  // 0.6 * 80 = 48 degrees is 0.838 radians, still below the clamp at 1.
  EXPECT_NEAR(plane.RollInput(), 0.6f * 80.0f * kDeg, 1e-4f);
  EXPECT_NEAR(plane.ThrottleInput(), 1.0f - throttleBefore, 1e-6f) << "steers the throttle towards full";
  w.Buttons().SetButtonDown("Fire1");
  w.StepPhysicsSteps(1);
  EXPECT_TRUE(plane.AirBrakes());
  EXPECT_LT(plane.ThrottleInput(), 0.0f) << "towards closed";
  (void)twoAxis;
}

}  // namespace
}  // namespace sky::test
