// How the aircraft reacts to the world: damage and destruction, water, the map's edge, the
// landing zone and the finish, and its camera set.
#include <gtest/gtest.h>

#include "audio/sound_controller.h"
#include "flight/damaged_wing.h"
#include "flight/destroyed_body_part.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/dolly_cart.h"
#include "platform/camera/virtual_camera.h"
#include "platform/render/mesh_renderer.h"
#include "support/flight/flight_test_world.h"

namespace sky::test {
namespace {

// Builds a contact by hand so that the collision handler can be called directly. The velocity
// points straight down and its length is the speed, so Impact(120) is a hit at 120.
Collision Impact(float speed, const std::string& tag = "Ground") {
  return Collision{{}, tag, {0, -speed, 0}};
}

class AeroplaneContactTest : public ::testing::Test {
protected:
  // The step comes before the tests' own calls because the controller's start-up runs in it, which
  // fills the health and picks the camera in use.
  AeroplaneContactTest() {
    w.PlaceFlying({0, 400, 0}, 0, 120);
    w.StepPhysicsSteps(1);  // started
    plane.isAirPlaneDestructable = true;
  }
  int ExplosionSounds() { return w.Find("Aircraft/ExplosionRig").GetComponent<AudioSource>()->PlayCount(); }
  // Makes an entity with a tag and no collider, which is enough for handlers called directly. Each
  // call creates a new one, so two calls with "Water" stand for two separate volumes.
  Entity& Tagged(const std::string& tag) {
    Entity& e = w.GetScene().CreateEntity(tag + "Volume");
    e.SetTag(tag);
    return e;
  }

  // Must stay above plane, which is a reference taken from this world when the members are
  // initialised.
  FlightTestWorld w;
  AeroplaneController& plane = w.Plane();
};

struct DamageCase {
  // Impact speed, which is also the health lost once it reaches the threshold of 5.
  float impact;
  float healthAfter;
  bool destroyed;
};

class DamageTest : public AeroplaneContactTest, public ::testing::WithParamInterface<DamageCase> {};

// Health starts at 100 and the handler is called once, so the result is 100 minus the speed, or
// 100 if the impact is below the threshold.
TEST_P(DamageTest, ImpactsOfFiveOrMoreCostTheirSpeedInHealth) {
  plane.OnCollisionEnter(Impact(GetParam().impact));
  EXPECT_FLOAT_EQ(plane.AirplaneCurrentHealth(), GetParam().healthAfter);
  EXPECT_EQ(plane.IsAirplaneDestroyed(), GetParam().destroyed);
}

// The first two rows sit on either side of the threshold, and the next two on either side of
// destruction: 99 leaves 1 health, 100 leaves none. The last shows that health is not held at
// zero: 100 - 250 = -150.
INSTANTIATE_TEST_SUITE_P(Impacts, DamageTest,
                         ::testing::Values(DamageCase{4.99f, 100.0f, false}, DamageCase{5.0f, 95.0f, false},
                                           DamageCase{99.0f, 1.0f, false}, DamageCase{100.0f, 0.0f, true},
                                           DamageCase{250.0f, -150.0f, true}));

// Both ways of losing the aircraft are tried, a crash far above 100 and water, so the flag has to
// guard each handler.
TEST_F(AeroplaneContactTest, NothingHurtsAnAircraftThatIsNotDestructible) {
  plane.isAirPlaneDestructable = false;
  plane.OnCollisionEnter(Impact(500));
  plane.OnTriggerEnter(Tagged("Water"));
  EXPECT_FLOAT_EQ(plane.AirplaneCurrentHealth(), 100.0f);
  EXPECT_FALSE(plane.IsAirplaneDestroyed());
}

// Physics can report several contacts in one step. Either hit of 120 is enough to destroy the
// aircraft, so the second call must find it already destroyed and leave the sound and the failure
// counts at one.
TEST_F(AeroplaneContactTest, DestructionRunsOnceEvenForTwoContactsInOneStep) {
  TestLevelManager& level = w.AddLevelManager();
  TestFreeFlightManager& freeFlight = w.AddFreeFlightManager();
  // Looked up before the crash, because the camera is detached by it and this path would no longer
  // lead to it.
  Entity& chase = w.Find("Aircraft/ChaseCamera");
  plane.OnCollisionEnter(Impact(120));
  plane.OnCollisionEnter(Impact(120));
  EXPECT_TRUE(plane.IsAirplaneDestroyed());
  EXPECT_EQ(ExplosionSounds(), 1);
  EXPECT_TRUE(w.Find("Aircraft/ExplosionRig/Explosion").GetComponent<ParticleEffect>()->IsEmitting());
  EXPECT_EQ(level.failed, 1) << "a crash fails both managers, once";
  EXPECT_EQ(freeFlight.failed, 1);
  EXPECT_TRUE(w.Find("Aircraft/EngineSmoke").GetComponent<ParticleEffect>()->IsEmitting())
      << "struck the ground";
  // The camera in use stays behind, looking on.
  EXPECT_EQ(chase.Parent(), nullptr);
  // With no follow target the camera keeps its place, while lookAt still turns it towards the
  // wreck.
  EXPECT_FALSE(chase.GetComponent<VirtualCamera>()->follow);
  EXPECT_TRUE(chase.GetComponent<VirtualCamera>()->lookAt);
  // Wings break off with bodies of their own; the wheels show; the first renderer is blackened.
  Entity* wing = w.GetScene().Find("LeftWing");
  // Only a root can be found by its bare name here, so this also proves that the wing has left the
  // aircraft.
  ASSERT_NE(wing, nullptr) << "a root now";
  EXPECT_NE(wing->GetComponent<RigidBody>(), nullptr);
  EXPECT_NE(wing->GetComponent<BoxCollider>(), nullptr);
  // The gear is switched off and the nose wheel is shown, so the wreck has its wheels out whatever
  // state the gear was in.
  EXPECT_FALSE(w.Aircraft().GetComponent<LandingGear>()->Enabled());
  EXPECT_TRUE(w.Find("Aircraft/NoseWheel").ActiveSelf());
  const auto& paint = *w.Aircraft().GetComponent<MeshRenderer>()->material;
  EXPECT_EQ(paint.GetColor("_Color"), glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(paint.GetColor("_ReflectColor"), glm::vec4(0, 0, 0, 1));
  EXPECT_NE(wing->GetComponent<MeshRenderer>()->material->GetColor("_Color"), glm::vec4(0, 0, 0, 1))
      << "only the first renderer turns black";
}

// The shared material takes the place of the blackening of the first renderer. The pointers are
// compared, so the renderers must hold this very material and not a copy.
TEST_F(AeroplaneContactTest, WithADestroyedMaterialEveryRendererGetsIt) {
  w.Game().destroyedMaterial = std::make_shared<Material>("Wreck");
  plane.OnCollisionEnter(Impact(150, "Water"));
  // The wings are looked up as roots because the crash has already broken them off.
  for (const char* path : {"Aircraft", "LeftWing", "RightWing"}) {
    EXPECT_EQ(w.Find(path).GetComponent<MeshRenderer>()->material, w.Game().destroyedMaterial) << path;
  }
  EXPECT_FALSE(w.Find("Aircraft/EngineSmoke").GetComponent<ParticleEffect>()->IsEmitting()) << "struck water";
}

// A water trigger takes another path than a collision tagged "Water": it empties the health and
// fails the level, but leaves the wings, the gear and the paint as they were.
TEST_F(AeroplaneContactTest, WaterSinksADestructibleAircraftWithoutBreakingIt) {
  TestLevelManager& level = w.AddLevelManager();
  TestFreeFlightManager& freeFlight = w.AddFreeFlightManager();
  plane.OnTriggerEnter(Tagged("Water"));
  EXPECT_FLOAT_EQ(plane.AirplaneCurrentHealth(), 0.0f);
  EXPECT_TRUE(plane.IsAirplaneDestroyed());
  EXPECT_EQ(level.failed, 1);
  EXPECT_EQ(freeFlight.failed, 1);
  EXPECT_EQ(ExplosionSounds(), 1);
  // The bare name finds the camera only as a root, whereas the wing below is still reached through
  // its path under the aircraft.
  EXPECT_EQ(w.Find("ChaseCamera").Parent(), nullptr) << "the camera stays behind";
  EXPECT_NE(w.Find("Aircraft/LeftWing").Parent(), nullptr) << "body parts stay on";
  EXPECT_TRUE(w.Aircraft().GetComponent<LandingGear>()->Enabled());
  EXPECT_NE(w.Aircraft().GetComponent<MeshRenderer>()->material->GetColor("_Color"), glm::vec4(0, 0, 0, 1));
  plane.OnTriggerEnter(Tagged("Water"));
  EXPECT_EQ(level.failed, 1) << "sinks once";
}

TEST_F(AeroplaneContactTest, FlyingIntoTheLakeSinksIt) {
  w.PlaceFlying({1200, 60, 1100}, 0, 100);
  w.Pilot().SetEnabled(false);  // nobody pulls out of the dive
  w.Aircraft().GetTransform().SetRotation(Transform::FromEuler({40, 0, 0}));
  // Turning the aircraft does not turn its velocity, so the velocity is set along the new nose
  // direction. At 40 degrees down, 100 gives a sink rate of about 64 per second, and the lake is
  // reached well within the 10 s limit.
  w.Body().SetVelocity(w.Aircraft().GetTransform().Forward() * 100.0f);
  ASSERT_TRUE(w.World().RunUntil([&] { return plane.IsAirplaneDestroyed(); }, 10.0));
  EXPECT_FLOAT_EQ(plane.AirplaneCurrentHealth(), 0.0f);
}

TEST_F(AeroplaneContactTest, EndOfTerrainTurnsBackOnceAndReArmsAfterTenRealSecondsEvenPaused) {
  // The start point lies straight behind the aircraft, at its height and on its line of flight, so
  // turning towards it gives a forward z of -1 and the jump of 30 changes little but z.
  TestLevelManager& level = w.AddLevelManager({0, 400, -1000});
  Entity& edge = Tagged("EndOfTerrain");
  Transform& t = w.Aircraft().GetTransform();
  const glm::vec3 start = t.Position();
  plane.OnTriggerEnter(edge);
  EXPECT_NEAR(t.Forward().z, -1.0f, 1e-4f) << "looks at the level's start point";
  EXPECT_NEAR(t.Position().z, start.z - 30.0f, 1e-3f) << "and moves 30 towards it";
  // The second contact comes while the flag is down and must be ignored; otherwise the aircraft
  // would jump another 30 units.
  plane.OnTriggerEnter(edge);
  EXPECT_NEAR(t.Position().z, start.z - 30.0f, 1e-3f) << "only once";
  EXPECT_FALSE(plane.EndOfTerrainOnce);
  // With the time scale at zero a game-time timer would never run out, so only a real-time one can
  // raise the flag again. It is still down at 9.9 s and up at 10.1 s.
  w.GetTime().SetTimeScale(0.0f);
  w.StepRealSeconds(9.9);
  EXPECT_FALSE(plane.EndOfTerrainOnce);
  w.StepRealSeconds(0.2);
  EXPECT_TRUE(plane.EndOfTerrainOnce) << "real time, not game time";
  (void)level;
}

// This tag is handled before any damage is worked out: an impact of 200 would otherwise destroy
// the aircraft.
TEST_F(AeroplaneContactTest, OldEdgeCollisionTurnsWithoutHarmAndMovesOnlyInFreeFlight) {
  w.AddLevelManager({0, 400, -1000});
  Transform& t = w.Aircraft().GetTransform();
  const glm::vec3 start = t.Position();
  const glm::vec3 velocity = w.Body().Velocity();
  plane.OnCollisionEnter(Impact(200, "EndOfTerrainOLd"));
  EXPECT_NEAR(t.Forward().z, -1.0f, 1e-4f);
  EXPECT_EQ(t.Position(), start) << "a level turns without moving";
  EXPECT_EQ(w.Body().Velocity(), velocity);
  EXPECT_FLOAT_EQ(plane.AirplaneCurrentHealth(), 100.0f);
  // Both managers now exist and their points lie in different directions, -z and +x, so the new
  // heading tells which one was used. No time has been stepped, so the position is still start
  // before the jump of 20.
  w.AddFreeFlightManager({1000, 400, 0});
  plane.OnCollisionEnter(Impact(200, "EndOfTerrainOLd"));
  EXPECT_NEAR(t.Forward().x, 1.0f, 1e-3f) << "the free-flight spawn point wins";
  EXPECT_NEAR(t.Position().x, start.x + 20.0f, 1e-3f);
}

TEST_F(AeroplaneContactTest, LandingZoneHandsOverToTheBrakingAutopilot) {
  DollyCart& cart = w.Aircraft().AddComponent<DollyCart>();
  // Disabled first, so that finding it enabled afterwards shows the landing handler switched it
  // on.
  cart.SetEnabled(false);
  // Starts false because the handler is expected to raise it: an aircraft that could not be harmed
  // before becomes destructible for the landing.
  plane.isAirPlaneDestructable = false;
  plane.OnTriggerEnter(Tagged("Landing"));
  EXPECT_TRUE(w.Autopilot().Enabled());
  // An empty target is what the handover for landing leaves behind: the autopilot is on but has
  // nothing to steer for.
  EXPECT_EQ(w.Autopilot().Target(), nullptr);
  EXPECT_TRUE(w.Tracker().Enabled());
  EXPECT_TRUE(plane.isAirPlaneDestructable);
  EXPECT_FALSE(w.Pilot().Enabled());
  EXPECT_FALSE(w.Find("Aircraft/ChaseCamera").ActiveSelf());
  EXPECT_TRUE(cart.Enabled());
  EXPECT_FALSE(plane.IsAirplaneDestroyed());
}

TEST_F(AeroplaneContactTest, PlayerFinishCompletesTheLevel) {
  TestLevelManager& level = w.AddLevelManager();
  DollyCart& cart = w.Aircraft().AddComponent<DollyCart>();
  // A position other than zero, so the check below can tell that the finish sends the cart back to
  // the start of its path.
  cart.position = 12.0f;
  cart.SetEnabled(false);
  plane.OnTriggerEnter(Tagged("Finish"));
  EXPECT_EQ(level.completed, 1);
  EXPECT_TRUE(level.isRaceWinOrLose);
  // The destroyed flag is used here to cut the inputs, not to record a crash; the health stays at
  // 100 and the level counts as completed. Code reading the flag must not take it for a crash
  // alone.
  EXPECT_TRUE(plane.IsAirplaneDestroyed()) << "flies on with zero inputs";
  EXPECT_FALSE(w.Pilot().Enabled());
  EXPECT_TRUE(w.Autopilot().Enabled());
  EXPECT_EQ(w.Autopilot().Target(), nullptr);
  EXPECT_FALSE(w.Find("Aircraft/ChaseCamera").ActiveSelf());
  EXPECT_TRUE(cart.Enabled());
  EXPECT_FLOAT_EQ(cart.position, 0.0f);
  EXPECT_FLOAT_EQ(plane.AirplaneCurrentHealth(), 100.0f);
}

TEST_F(AeroplaneContactTest, OpponentFinishLosesThePlayersRaceAndNothingElse) {
  TestLevelManager& level = w.AddLevelManager();
  // The aircraft's own tag decides whose finish it is; the volume is the same as for the player.
  w.Aircraft().SetTag("Opponent");
  plane.OnTriggerEnter(Tagged("Finish"));
  EXPECT_FALSE(level.isRaceWinOrLose);
  EXPECT_EQ(level.completed, 0);
  EXPECT_FALSE(plane.IsAirplaneDestroyed());
  EXPECT_TRUE(w.Pilot().Enabled());
}

TEST_F(AeroplaneContactTest, FlyingIntoTheFinishVolumeCompletesTheLevel) {
  TestLevelManager& level = w.AddLevelManager();
  // Heading zero flies along +z, so the aircraft has to meet the finish volume through real
  // physics. At 120 per second the 10 s limit allows about 1200 units.
  w.PlaceFlying({600, 150, 700}, 0, 120);
  ASSERT_TRUE(w.World().RunUntil([&] { return level.completed > 0; }, 10.0));
  EXPECT_EQ(level.completed, 1);
}

TEST_F(AeroplaneContactTest, DivingIntoTheHillsAtSpeedDestroysTheAircraft) {
  TestLevelManager& level = w.AddLevelManager();
  w.PlaceFlying({-900, 90, 0}, 0, 140);
  w.Pilot().SetEnabled(false);
  w.Aircraft().GetTransform().SetRotation(Transform::FromEuler({60, 0, 0}));
  // As in the lake test, the velocity has to follow the new rotation. A 60 degree dive at 140
  // sinks at about 121 per second, far above the impact that empties the health.
  w.Body().SetVelocity(w.Aircraft().GetTransform().Forward() * 140.0f);
  ASSERT_TRUE(w.World().RunUntil([&] { return plane.IsAirplaneDestroyed(); }, 10.0));
  EXPECT_LE(plane.AirplaneCurrentHealth(), 0.0f);
  EXPECT_EQ(level.failed, 1);
  EXPECT_TRUE(w.Find("Aircraft/EngineSmoke").GetComponent<ParticleEffect>()->IsEmitting());
}

// The aircraft has two cameras, so the index goes 0, 1 and back to 0, and the entity in use has to
// change together with it.
TEST_F(AeroplaneContactTest, CameraButtonCyclesAndWraps) {
  Entity& chase = w.Find("Aircraft/ChaseCamera");
  Entity& cockpit = w.Find("Aircraft/CockpitCamera");
  plane.ChangeCameraAngle();
  EXPECT_EQ(plane.selectedCamera, 1);
  EXPECT_FALSE(chase.ActiveSelf());
  EXPECT_TRUE(cockpit.ActiveSelf());
  EXPECT_EQ(plane.m_VirtualCamera.Get(), &cockpit);
  plane.ChangeCameraAngle();
  EXPECT_EQ(plane.selectedCamera, 0);
  EXPECT_TRUE(chase.ActiveSelf());
  EXPECT_FALSE(cockpit.ActiveSelf());
  plane.TurnOffCamera();
  EXPECT_FALSE(chase.ActiveSelf());
  // Clears the camera in use, so that TurnOnCamera has to fall back on selectedCamera, which is 0
  // at this point.
  plane.m_VirtualCamera.Reset();
  plane.TurnOnCamera();
  EXPECT_TRUE(chase.ActiveSelf()) << "with none in use it takes the selected one";
  // Set directly, without ChangeCameraAngle, so the cockpit camera is neither active nor in use
  // until TurnOnStartCamera applies the index.
  plane.selectedCamera = 1;
  plane.TurnOnStartCamera();
  EXPECT_TRUE(cockpit.ActiveSelf());
  EXPECT_EQ(plane.m_VirtualCamera.Get(), &cockpit);
}

TEST_F(AeroplaneContactTest, BrokenOffPartGetsABodySizedToItsMeshAndAPushOfAtMostItsForce) {
  Entity& wing = w.Find("Aircraft/RightWing");
  wing.GetComponent<DestroyedBodyPart>()->Destroyed();
  EXPECT_EQ(wing.Parent(), nullptr);
  const auto* box = wing.GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->Desc().size.x, 5.0f, 1e-4f);
  EXPECT_NEAR(box->Desc().size.z, 3.0f, 1e-4f);
  auto* body = wing.GetComponent<RigidBody>();
  // An impulse shows up as velocity only after a physics step, and that step also adds gravity.
  w.StepPhysicsSteps(1);
  // Takes out one step of gravity, 9.81 * 0.02 = 0.196 downwards, and multiplies by the mass to
  // get back the impulse that was applied.
  const glm::vec3 impulse = body->Mass() * (body->Velocity() - glm::vec3(0, -9.81f * 0.02f, 0));
  EXPECT_GT(glm::length(impulse), 0.0f);
  EXPECT_LE(glm::length(impulse), 50.0f + 1e-3f);
  EXPECT_GE(impulse.y, -1e-3f) << "never into what the aircraft struck";
}

TEST(DamagedWingTest, PushIsPerFrameSoItsEffectDependsOnTheFrameRate) {
  auto speedAfterOneSecond = [](double frameSeconds) {
    TestWorld world;
    PhysicsWorld physics(world.GetRuntime());
    Entity& wing = world.GetScene().CreateEntity("Wing");
    wing.AddComponent<BoxCollider>();
    // Gravity is off, so all the speed measured comes from the pushes.
    wing.AddComponent<RigidBody>(RigidBodyDesc{.useGravity = false});
    wing.AddComponent<DamagedWing>();
    // Rounded because 1.0 / 0.04 may not come out as exactly 25 in floating point, and a plain
    // cast would cut it to 24.
    const int frames = static_cast<int>(std::lround(1.0 / frameSeconds));
    world.StepFrames(frames, frameSeconds);
    return wing.GetComponent<RigidBody>()->Velocity();
  };
  // Each frame's push acts in the next frame's first physics step.
  const glm::vec3 at50 = speedAfterOneSecond(0.02);
  const glm::vec3 at25 = speedAfterOneSecond(0.04);
  // Of 50 frames, the last one's push has not acted yet, which leaves 49. Each adds 10 * 0.02 =
  // 0.2, so the speed is 9.8; with 25 frames it is 24 * 0.2 = 4.8.
  EXPECT_NEAR(glm::length(at50), 49 * 10.0f * 0.02f, 1e-3f) << "a push every step";
  EXPECT_NEAR(glm::length(at25), 24 * 10.0f * 0.02f, 1e-3f) << "half the frames, half the pushes";
  EXPECT_NEAR(at50.x, -at50.y, 1e-4f) << "along (1, -1, 0)";
}

TEST(DamagedWingTest, OnTheGroundThePushEndsOnceTheWingHasTumbledItsLeastTime) {
  TestWorld world;
  PhysicsWorld physics(world.GetRuntime());
  Entity& ground = world.GetScene().CreateEntity("Ground");
  ground.AddComponent<BoxCollider>(BoxColliderDesc{.size = {100.0f, 1.0f, 100.0f}});
  Entity& wing = world.GetScene().CreateEntity("Wing");
  // The ground box is 1 high and centred on zero, so its top is at 0.5. Half the wing's thickness
  // is 0.1, so a centre at 0.6 puts the wing in contact from the start.
  wing.GetTransform().SetPosition({0.0f, 0.6f, 0.0f});
  wing.AddComponent<BoxCollider>(BoxColliderDesc{.size = {4.0f, 0.2f, 1.0f}, .friction = 1.0f});
  wing.AddComponent<RigidBody>();
  auto& damaged = wing.AddComponent<DamagedWing>();
  damaged.ApplyDamage();
  // Half the least time: the wing already touches the ground, so only the time rule can keep the
  // damage flag up.
  world.StepGameSeconds(0.5 * DamagedWing::kLeastTumbleSeconds);
  EXPECT_TRUE(damaged.isWingDamaged) << "still tumbling, though it touched the ground at once";
  // Brings the total to one and a half times the least time plus 3 s, which leaves room for the
  // wing to slide and settle after the push ends.
  world.StepGameSeconds(DamagedWing::kLeastTumbleSeconds + 3.0);
  EXPECT_FALSE(damaged.isWingDamaged);
  EXPECT_LT(glm::length(wing.GetComponent<RigidBody>()->Velocity()), 0.05f) << "at rest";
  EXPECT_LT(glm::length(wing.GetComponent<RigidBody>()->AngularVelocity()), 0.05f);
}

}  // namespace
}  // namespace sky::test
