// The flight model: throttle and engine power, boost, automatic levelling, lift, drag, altitude,
// and what Move does without health or a body.
#include <gtest/gtest.h>

#include <cmath>

#include "support/flight/flight_test_world.h"

namespace sky::test {
namespace {

// Length of one physics step in seconds, so 50 steps make one second in the sums below.
constexpr float kStep = 0.02f;
constexpr glm::vec3 kHigh{0, 600, 0};        // well above the ground, inside the map
constexpr glm::vec3 kNowhere{5000, 321, 0};  // outside the map: nothing below

class AeroplaneControllerTest : public ::testing::Test {
protected:
  // Must stay above plane, which refers to the controller inside this world.
  FlightTestWorld w;
  AeroplaneController& plane = w.Plane();
};

struct RampCase {
  // Physics steps of 0.02 s run after the throttle has been brought to zero.
  int steps;
  float throttleInput;
  float expected;
};

class ThrottleRampTest : public AeroplaneControllerTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(ThrottleRampTest, ThrottleMovesAtThreeTenthsPerSecondWithinZeroToOne) {
  // The driver's fields act as held controls: a value stays in force for all later steps until the
  // test changes it.
  FlightDriver& driver = w.HoldForModelTest(kHigh);
  driver.throttle = 1.0f;
  // 300 steps are 6 s, and 6 * 0.3 = 1.8 is more than the whole range, so the throttle reaches its
  // end from any starting value. Running it up and then down gives each case a known zero.
  w.StepPhysicsSteps(300);  // full
  ASSERT_FLOAT_EQ(plane.Throttle(), 1.0f);
  driver.throttle = -1.0f;
  w.StepPhysicsSteps(300);  // closed
  ASSERT_FLOAT_EQ(plane.Throttle(), 0.0f);
  driver.throttle = GetParam().throttleInput;
  w.StepPhysicsSteps(GetParam().steps);
  EXPECT_NEAR(plane.Throttle(), GetParam().expected, 1e-4f);
}

// One step adds 0.3 * 0.02 = 0.006, so 100 steps give 0.6, and half the input gives 0.3. Steps 166
// and 167 show the stop at 1, and the last row shows that a closed throttle does not go below 0.
INSTANTIATE_TEST_SUITE_P(Ramp, ThrottleRampTest,
                         ::testing::Values(RampCase{1, 1.0f, 0.006f}, RampCase{100, 1.0f, 0.6f},
                                           RampCase{166, 1.0f, 0.996f},  // 1 / 0.3 s is 166.7 steps
                                           RampCase{167, 1.0f, 1.0f}, RampCase{400, 1.0f, 1.0f},
                                           RampCase{100, 0.5f, 0.3f}, RampCase{10, -1.0f, 0.0f}));

TEST_F(AeroplaneControllerTest, SpeedAxisScalesTheEngineForceAndZeroGivesNone) {
  FlightDriver& driver = w.HoldForModelTest(kHigh);
  driver.throttle = 1.0f;
  w.Buttons().SetAxis("Speed", 0.0f);
  // 200 steps are enough to open the throttle fully, so the zero engine power can only come from
  // the axis.
  w.StepPhysicsSteps(200);
  EXPECT_FLOAT_EQ(plane.Throttle(), 1.0f);
  EXPECT_FLOAT_EQ(plane.EnginePower(), 0.0f);
  EXPECT_FLOAT_EQ(glm::length(w.Body().Velocity()), 0.0f) << "whatever the throttle";
  // At full throttle the force is 40 times the axis value, so 0.5 gives 20 within a single step.
  w.Buttons().SetAxis("Speed", 0.5f);
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(plane.EnginePower(), 20.0f);
  w.Buttons().SetAxis("Speed", 1.0f);
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(plane.EnginePower(), 40.0f);
}

TEST_F(AeroplaneControllerTest, BoostUsesTheBoostForceUnlessACutsceneIsPlaying) {
  TestLevelManager& level = w.AddLevelManager();
  FlightDriver& driver = w.HoldForModelTest(kHigh);
  driver.throttle = 1.0f;
  w.StepPhysicsSteps(200);
  ASSERT_FLOAT_EQ(plane.EnginePower(), 40.0f);
  // Raised before the boost input, so no step runs with the boost on and no cutscene. The engine
  // power then has to stay at its last value, 40.
  level.isCutscenePlaying = true;
  driver.boost = 1.0f;
  w.StepPhysicsSteps(5);
  EXPECT_FLOAT_EQ(plane.EnginePower(), 40.0f) << "the cutscene keeps the engine power as it was";
  EXPECT_FALSE(w.Find("Aircraft/BoostFlame").ActiveSelf()) << "and leaves the boost effect alone";
  level.isCutscenePlaying = false;
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(plane.EnginePower(), 140.0f);
  EXPECT_GT(plane.Boost(), 0.0f);
}

struct BoostViewCase {
  int camera;
  // Boost input held by the driver: 1 asks for the boost and 0 releases it.
  float boost;
  // The flame's state is set by hand before the run, so an untouched effect can be told from one
  // that was switched.
  bool flameBefore;
  bool flameAfter;
};

class BoostEffectTest : public AeroplaneControllerTest,
                        public ::testing::WithParamInterface<BoostViewCase> {};

TEST_P(BoostEffectTest, BoostEffectIsSwitchedOnlyWithTheFirstTwoCameras) {
  FlightDriver& driver = w.HoldForModelTest(kHigh);
  // The aircraft comes with two cameras, so this one gets index 2, the first index at which the
  // flame is left alone.
  plane.Cameras.push_back(&w.GetScene().CreateEntity("SideCamera"));
  plane.selectedCamera = GetParam().camera;
  w.Find("Aircraft/BoostFlame").SetActive(GetParam().flameBefore);
  driver.throttle = 1.0f;
  driver.boost = GetParam().boost;
  w.StepPhysicsSteps(2);
  EXPECT_EQ(w.Find("Aircraft/BoostFlame").ActiveSelf(), GetParam().flameAfter);
}

// With cameras 0 and 1 the flame ends up matching the boost whatever it was before; with camera 2
// it keeps its earlier state in both rows.
INSTANTIATE_TEST_SUITE_P(
    Cameras, BoostEffectTest,
    ::testing::Values(BoostViewCase{0, 1.0f, false, true}, BoostViewCase{1, 1.0f, false, true},
                      BoostViewCase{0, 0.0f, true, false}, BoostViewCase{1, 0.0f, true, false},
                      BoostViewCase{2, 1.0f, false, false}, BoostViewCase{2, 0.0f, true, true}));

TEST_F(AeroplaneControllerTest, AnglesAndAutoLevelValues) {
  // Banked 30 degrees right (roll about the nose is negative in these axes) and nose 10 degrees down.
  w.HoldForModelTest(kHigh, {0, 0, 0}, {10, 0, -30});
  w.StepPhysicsSteps(1);
  // The factor turns degrees into radians, so a bank of 30 degrees reads about 0.524, positive to
  // the right.
  EXPECT_NEAR(plane.RollAngle(), 30.0f * 0.0174533f, 1e-4f);
  // Measured in the aircraft's own axes, so the bank shrinks the nose-down angle it reads.
  const float rad = 0.0174533f;
  // With 10 degrees down and a 30 degree bank this is atan2(0.150, 0.985), about 0.152 rad or 8.7
  // degrees rather than 10.
  EXPECT_NEAR(plane.PitchAngle(), std::atan2(std::sin(10 * rad) * std::cos(30 * rad), std::cos(10 * rad)),
              1e-4f);
  // With the roll input released, levelling steers against the bank at a fifth of the angle:
  // -0.524 * 0.2 is about -0.105.
  EXPECT_NEAR(plane.RollInput(), -plane.RollAngle() * 0.2f, 1e-6f);
  const float bank = std::sin(plane.RollAngle());
  // The sine of 30 degrees is 0.5, so the turn adds -0.5 * 0.5 * 0.5 = -0.125 to the levelling
  // part of about -0.030, which gives roughly -0.155. Negative pitch input raises the nose.
  EXPECT_NEAR(plane.PitchInput(), -plane.PitchAngle() * 0.2f - bank * bank * 0.5f, 1e-6f)
      << "a banked turn adds nose-up pitch with the pitch input released";
}

// The start attitude is banked and nose-down, so levelling would change the inputs if it still
// acted on held controls. The pitch of -0.25 lies within the range and must come through
// unchanged; the others are cut to 1 or -1.
TEST_F(AeroplaneControllerTest, HeldInputsAreClampedAndNotLevelled) {
  FlightDriver& driver = w.HoldForModelTest(kHigh, {0, 0, 0}, {10, 0, -30});
  driver.roll = 3.0f;
  driver.pitch = -0.25f;
  driver.yaw = -7.0f;
  driver.throttle = 2.0f;
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(plane.RollInput(), 1.0f);
  EXPECT_FLOAT_EQ(plane.PitchInput(), -0.25f);
  EXPECT_FLOAT_EQ(plane.YawInput(), -1.0f);
  EXPECT_FLOAT_EQ(plane.ThrottleInput(), 1.0f);
}

struct LiftCase {
  // Used as the test's name suffix, so it has to be unique and made of letters, digits and
  // underscores only.
  const char* name;
  float forwardVelocity;  // along the nose; negative flies backwards
  bool lifts;
};

class LiftTest : public AeroplaneControllerTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftTest, LiftOnlyBelowTheZeroLiftSpeedAndNotBackwards) {
  w.HoldForModelTest(kHigh, {0, 0, GetParam().forwardVelocity});
  w.Buttons().SetAxis("Speed", 0.0f);  // no engine: only lift could change the vertical speed
  w.StepPhysicsSteps(1);
  const float climb = w.Body().Velocity().y;
  if (GetParam().lifts) {
    EXPECT_GT(climb, 1e-4f);
  } else {
    EXPECT_FLOAT_EQ(climb, 0.0f);
    // Without lift there is no turning force either, so the aircraft must not start to rotate.
    EXPECT_FLOAT_EQ(glm::length(w.Body().AngularVelocity()), 0.0f);
  }
  // Forward speed never goes below zero: flying backwards at -50 reads as 0.
  EXPECT_FLOAT_EQ(plane.ForwardSpeed(), std::max(0.0f, GetParam().forwardVelocity));
}

// Zero-lift speed is 300, and the limit itself gives no lift, so 299 still climbs and 300 does
// not.
INSTANTIATE_TEST_SUITE_P(Speeds, LiftTest,
                         ::testing::Values(LiftCase{"Cruise", 150.0f, true},
                                           LiftCase{"JustBelowZeroLift", 299.0f, true},
                                           LiftCase{"AtZeroLift", 300.0f, false},
                                           LiftCase{"AboveZeroLift", 350.0f, false},
                                           LiftCase{"Backwards", -50.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AeroplaneControllerTest, AirBrakesTripleTheLinearDragButLeaveTheThrottleAlone) {
  FlightDriver& driver = w.HoldForModelTest(kHigh, {0, 0, 100});
  driver.throttle = 1.0f;
  w.StepPhysicsSteps(1);
  EXPECT_NEAR(w.Body().Drag(), 0.1f + 100 * 0.001f, 1e-6f) << "drag grows with the speed at the step";
  // Read before the next step, because that step works out its drag from the speed it starts with.
  const float speed = glm::length(w.Body().Velocity());
  driver.airBrakes = true;
  w.StepPhysicsSteps(1);
  // The brakes multiply the whole sum, speed part included: at a speed near 100 the drag goes from
  // about 0.2 to about 0.6.
  EXPECT_NEAR(w.Body().Drag(), 3.0f * (0.1f + speed * 0.001f), 1e-6f);
  // Two steps at full input give 2 * 0.02 * 0.3 = 0.012, so the brakes have not slowed the
  // throttle.
  EXPECT_NEAR(plane.Throttle(), 2 * kStep * 0.3f, 1e-5f) << "the throttle still opens";
  EXPECT_TRUE(plane.AirBrakes());
  EXPECT_NEAR(w.Body().AngularDrag(), 0.05f * plane.ForwardSpeed(), 1e-4f);
}

TEST_F(AeroplaneControllerTest, AltitudeIsHeightAboveTheGroundOrTheWorldHeightOverNothing) {
  w.HoldForModelTest({100, 250, 100});
  w.StepPhysicsSteps(1);
  // The expected height comes from the terrain itself, so the test holds whatever the ground's
  // shape at that point.
  const float ground = w.Terrain().HeightAt({100, 0, 100});
  EXPECT_NEAR(plane.Altitude(), 250.0f + 1.0f - ground, 1e-2f) << "measured from one unit above the aircraft";
  w.HoldForModelTest(kNowhere);
  w.StepPhysicsSteps(1);
  // With nothing below, the aircraft's own height of 321 is returned, without the extra unit that
  // the measured case has.
  EXPECT_FLOAT_EQ(plane.Altitude(), kNowhere.y);
}

TEST_F(AeroplaneControllerTest, WithoutHealthMoveOnlyZeroesTheInputsAndSetsTheAirBrakes) {
  FlightDriver& driver = w.HoldForModelTest(kHigh, {0, 0, 100});
  driver.throttle = 1.0f;
  driver.roll = 0.5f;
  // One second of full input, so the throttle is at about 0.3 and the roll input is in use; the
  // zeroes below are then real changes.
  w.StepPhysicsSteps(50);
  // Health is emptied directly, which skips the crash handling and leaves only what Move does on
  // its own.
  plane.airplaneCurrentHealth = 0.0f;
  const glm::vec3 velocity = w.Body().Velocity();
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(plane.Throttle(), 0.0f);
  EXPECT_FLOAT_EQ(plane.RollInput(), 0.0f);
  EXPECT_FLOAT_EQ(plane.ThrottleInput(), 0.0f);
  EXPECT_TRUE(plane.AirBrakes());
  // Only the body's own drag acts (its drag as last set by the model).
  EXPECT_NEAR(w.Body().Velocity().z, velocity.z / (1.0f + w.Body().Drag() * kStep), 1e-3f);
}

TEST_F(AeroplaneControllerTest, WithoutARigidBodyMoveOnlyZeroes) {
  FlightDriver& driver = w.HoldForModelTest(kHigh);
  driver.throttle = 1.0f;
  w.StepPhysicsSteps(10);
  // From here on the test must not use the body again; the checks below read only the controller.
  w.GetRuntime().Destroy(w.Body());
  w.StepPhysicsSteps(2);
  EXPECT_FLOAT_EQ(plane.Throttle(), 0.0f);
  EXPECT_TRUE(plane.AirBrakes());
}

TEST_F(AeroplaneControllerTest, JustThrottleWithNoPilotLevelsItselfAndOpensFully) {
  w.PlaceFlying({0, 600, 0}, 0, 120);
  // With the pilot off no controls are held, so the throttle has to come from justThrottle and the
  // attitude from automatic levelling.
  w.Pilot().SetEnabled(false);
  w.Aircraft().GetTransform().SetRotation(Transform::FromEuler({-15, 0, 25}));
  plane.justThrottle = true;
  // The throttle is fully open after at most about 3.4 s; the rest of the time is for the nose-up,
  // banked start to level out to within 0.05 rad, about 3 degrees.
  w.StepGameSeconds(12);
  EXPECT_FLOAT_EQ(plane.Throttle(), 1.0f);
  EXPECT_FLOAT_EQ(plane.EnginePower(), 40.0f);
  EXPECT_NEAR(plane.RollAngle(), 0.0f, 0.05f);
  EXPECT_NEAR(plane.PitchAngle(), 0.0f, 0.05f);
  plane.justBoost = true;
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(plane.EnginePower(), 140.0f);
}

TEST_F(AeroplaneControllerTest, ImmobilizedDrivesTheThrottleDownUntilReset) {
  FlightDriver& driver = w.HoldForModelTest(kHigh);
  driver.throttle = 1.0f;
  w.StepPhysicsSteps(200);
  plane.Immobilize();
  w.StepPhysicsSteps(50);
  // Being immobilized replaces the driver's input with -0.5, so over one second the throttle falls
  // by 0.5 * 0.3 = 0.15, from 1 to 0.85.
  EXPECT_NEAR(plane.Throttle(), 1.0f - 50 * kStep * 0.5f * 0.3f, 1e-4f);
  EXPECT_FLOAT_EQ(plane.ThrottleInput(), -0.5f);
  // The driver has held full throttle all along, so its input counts again from the next step.
  plane.Reset();
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(plane.ThrottleInput(), 1.0f);
}

TEST_F(AeroplaneControllerTest, StartUpTakesTheBodysDragsFullHealthAndTurnsTheWheels) {
  // Start-up happens in the first physics step, so nothing below would hold before it.
  w.StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(plane.AirplaneCurrentHealth(), 100.0f);
  EXPECT_EQ(plane.m_VirtualCamera.Get(), &w.Find("Aircraft/ChaseCamera"));
  for (const char* wheel : {"Aircraft/NoseWheel", "Aircraft/LeftWheel", "Aircraft/RightWheel"}) {
    // The small motor torque keeps the wheels free to turn, and it has to reach all three of them.
    EXPECT_FLOAT_EQ(w.Find(wheel).GetComponent<WheelCollider>()->MotorTorque(), 0.18f);
  }
}

}  // namespace
}  // namespace sky::test
