// The player's rockets in a real flight, fired with the keyboard's rocket key: one press launches
// one rocket that flies ahead, trails smoke, and explodes with a bang at the end of its range or
// where it strikes the ground; held, the key fires at the reload rate; a rocket harms nothing and
// a ring it flies through does not count.
#include <glm/gtc/quaternion.hpp>

#include "flight/rocket_launcher.h"
#include "gameplay/opening_pass.h"
#include "gameplay_world.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace sky::test {
namespace {

class RocketScenario : public testing::Test {
protected:
  // Learner level 2, in the air, with the aircraft held on a fixed line at `at` facing `heading`,
  // so the rockets' paths measure the rockets and not the pilot.
  void FlyHeldAt(const glm::vec3& at, const glm::vec3& heading) {
    Start();
    if (!HasFatalFailure()) HoldAt(at, heading);
  }
  void Start() {
    w.Fly(0, 1);
    w.ContinueObjective();
    aircraft = w.Level()->AirPlane.Get();
    ASSERT_NE(aircraft, nullptr);
    launcher = aircraft->GetComponent<RocketLauncher>();
    ASSERT_NE(launcher, nullptr) << "the player's aircraft carries a launcher";
  }
  void HoldAt(const glm::vec3& at, const glm::vec3& heading) {
    auto* body = aircraft->GetComponent<RigidBody>();
    body->SetKinematic(true);
    body->SetVelocity(glm::vec3(0.0f));
    const glm::quat facing = Transform::LookRotation(heading);
    aircraft->GetTransform().SetPosition(at);
    aircraft->GetTransform().SetRotation(facing);
    body->SetPosition(at);
    body->SetRotation(facing);
    w.Frames(1);
  }
  void HoldRocketKey(bool down) {
    w.Device().BeginFrame();
    w.Device().SetKey(Key::F, down);
  }
  const RocketTuning& Tuning() const { return launcher->tuning; }

  GameplayWorld w;
  Entity* aircraft = nullptr;
  RocketLauncher* launcher = nullptr;
};

TEST_F(RocketScenario, OnePressLaunchesARocketThatFliesAheadTrailingSmokeAndExplodesAtTheEndOfItsRange) {
  const glm::vec3 start{0.0f, 600.0f, 0.0f};
  const glm::vec3 up{0.0f, 1.0f, 0.0f};  // nothing to strike up there
  FlyHeldAt(start, up);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(launcher->Launched(), 0) << "nothing fires unasked";

  w.Key(Key::F);
  ASSERT_EQ(launcher->Launched(), 1);
  Rocket* rocket = launcher->LastRocket();
  ASSERT_NE(rocket, nullptr);
  Entity& entity = rocket->GetEntity();
  EXPECT_EQ(entity.Parent(), nullptr) << "it flies free of the aircraft";
  EXPECT_LT(glm::distance(entity.GetTransform().Position(), start), 5.0f) << "it leaves from the aircraft";
  EXPECT_GT(glm::dot(entity.GetTransform().Forward(), up), 0.99f) << "it points where the aircraft does";
  auto* hiss = entity.GetComponent<AudioSource>();
  ASSERT_NE(hiss, nullptr);
  EXPECT_TRUE(hiss->IsPlaying()) << "it is heard as it flies";
  EXPECT_TRUE(hiss->loop);

  w.World().StepGameSeconds(1.0);
  EXPECT_NEAR(rocket->Travelled(), Tuning().speed * (1.0f + 1.0f / 60.0f), Tuning().speed * 0.05f);
  EXPECT_GT(entity.GetTransform().Position().y, start.y + Tuning().speed * 0.9f) << "straight ahead";
  auto* smoke = entity.FindChild("Tail/Smoke")->GetComponent<ParticleEffect>();
  EXPECT_GT(smoke->ParticleCount(), 30) << "a smoke trail behind it";
  EXPECT_EQ(launcher->Launched(), 1) << "one press, one rocket";

  ASSERT_TRUE(w.RunUntil([&] { return rocket->Exploded(); }, 2.0 * Tuning().range / Tuning().speed));
  EXPECT_NEAR(rocket->Travelled(), Tuning().range, 0.01f) << "in the air at the end of its range";
  EXPECT_NEAR(rocket->ExplodedAt().y, start.y + Tuning().range, 6.0f);
  Entity* bang = rocket->Explosion();
  ASSERT_NE(bang, nullptr);
  w.Frames(1);
  EXPECT_GT(bang->GetComponent<ParticleEffect>()->ParticleCount(), 0) << "a fireball";
  auto* boom = bang->GetComponent<AudioSource>();
  ASSERT_TRUE(boom->clip);
  EXPECT_NE(boom->clip->name.find("explosion"), std::string::npos);
  EXPECT_TRUE(boom->IsPlaying()) << "and a bang";
  EXPECT_FALSE(hiss->IsPlaying()) << "the hiss stops";
  EXPECT_FALSE(entity.FindChild("Body")->ActiveSelf()) << "the rocket itself is gone";

  // The smoke fades, then the rocket and its explosion leave the scene.
  w.World().StepGameSeconds(Rocket::kBangSeconds + 0.5);
  EXPECT_EQ(launcher->LastRocket(), nullptr);
  EXPECT_EQ(w.Find("Rocket"), nullptr);
  EXPECT_EQ(w.Find("RocketExplosion"), nullptr);
  EXPECT_FALSE(w.Plane()->IsAirplaneDestroyed()) << "the player is unharmed";
}

TEST_F(RocketScenario, HeldTheKeyFiresAtTheReloadRateAndANewPressWaitsForTheReload) {
  FlyHeldAt({0.0f, 600.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  ASSERT_FALSE(HasFatalFailure());
  const double reload = Tuning().reloadSeconds;
  ASSERT_GT(reload, 0.1);
  HoldRocketKey(true);
  const double held = 5.5 * reload;  // shots at 0, 1, ..., 5 reloads
  w.World().StepGameSeconds(held);
  EXPECT_EQ(launcher->Launched(), 6);
  HoldRocketKey(false);
  w.Frames(1);
  EXPECT_EQ(launcher->Launched(), 6) << "released, it stops";
  // Pressed again before the reload has passed: the next rocket waits for it.
  w.World().StepGameSeconds(0.2 * reload);
  HoldRocketKey(true);
  w.Frames(2);
  EXPECT_EQ(launcher->Launched(), 6);
  w.World().StepGameSeconds(0.5 * reload);
  EXPECT_EQ(launcher->Launched(), 7);
  HoldRocketKey(false);
  w.Frames(1);

  // Frozen (the pause), the key does nothing.
  w.World().GetTime().SetTimeScale(0.0f);
  HoldRocketKey(true);
  w.World().StepRealSeconds(3.0 * reload);
  EXPECT_EQ(launcher->Launched(), 7);
  HoldRocketKey(false);
}

TEST_F(RocketScenario, ARocketExplodesWhereItStrikesTheGround) {
  const glm::vec3 start{0.0f, 400.0f, 0.0f};
  const glm::vec3 down = glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f));
  FlyHeldAt(start, down);
  ASSERT_FALSE(HasFatalFailure());
  const PhysicsWorld& physics = *PhysicsWorld::Of(w.GetRuntime());
  w.Key(Key::F);
  Rocket* rocket = launcher->LastRocket();
  ASSERT_NE(rocket, nullptr);
  const glm::vec3 from = rocket->GetEntity().GetTransform().Position();
  const auto ground = physics.Raycast(from, down, Tuning().range);
  ASSERT_TRUE(ground) << "the ground lies within the rocket's range";

  ASSERT_TRUE(w.RunUntil([&] { return rocket->Exploded(); }, 10.0));
  EXPECT_LT(glm::distance(rocket->ExplodedAt(), ground->point), 0.5f) << "at the point of impact";
  EXPECT_LT(rocket->Travelled(), Tuning().range);
  w.Frames(1);
  EXPECT_TRUE(rocket->Explosion()->GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(RocketScenario, ARocketThroughARingNeitherCountsNorStopsThere) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  Entity* ring = w.Level()->CheckPoints[0].Get();
  ASSERT_TRUE(ring && ring->ActiveInTree());
  const glm::vec3 aim = ring->GetComponent<OpeningPass>()->AimPoint();
  const glm::vec3 heading = -ring->GetTransform().Forward();  // the ring's +z faces the way in
  // The aircraft 120 m short of the ring, the launcher's offset allowed for, aiming through it.
  const glm::vec3 start = aim - heading * 120.0f;
  HoldAt(start, heading);
  const glm::vec3 offset = aircraft->GetTransform().TransformPoint(launcher->launchPoint) - start;
  HoldAt(start - offset, heading);
  ASSERT_TRUE(ring->ActiveSelf());
  ASSERT_EQ(w.Level()->checkpointcount, 0);

  w.Key(Key::F);
  Rocket* rocket = launcher->LastRocket();
  ASSERT_NE(rocket, nullptr);
  ASSERT_TRUE(w.RunUntil([&] { return rocket->Travelled() > 200.0f || rocket->Exploded(); }, 5.0));
  EXPECT_FALSE(rocket->Exploded()) << "it flew on through the opening";
  EXPECT_EQ(w.Level()->checkpointcount, 0) << "a rocket is not a ring pass";
  EXPECT_TRUE(ring->ActiveSelf()) << "the ring stays the target";
  EXPECT_FALSE(w.Plane()->IsAirplaneDestroyed());
}

}  // namespace
}  // namespace sky::test
