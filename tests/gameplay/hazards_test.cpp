// The hazards: the homing missile's flight and explosion, the explosion and rocket chain's timing,
// the ride-along trigger and the detach.
#include <gtest/gtest.h>

#include "gameplay/explosion_with_delay.h"
#include "gameplay/homing_missile.h"
#include "gameplay/make_child.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/entity.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

// A missile at the origin aimed at a target `distance` ahead along z, its explosion waiting
// switched off beneath it.
struct MissileShot {
  // Build fills these in while the test world is being constructed, so read them only after that.
  // The missile's entity is destroyed on impact, while the blast and the target outlive it.
  HomingMissile* missile = nullptr;
  Entity* blast = nullptr;
  Entity* target = nullptr;

  void Build(Scene& scene, float distance) {
    target = &scene.CreateEntity("Target");
    target->GetTransform().localPosition = {0, 0, distance};
    Entity& m = scene.CreateEntity("Missile");
    missile = &m.AddComponent<HomingMissile>();
    missile->target = target;
    // As a child the blast travels with the missile. It has to be handed to the target on impact,
    // or it would vanish together with the missile.
    blast = &scene.CreateEntity("Blast", &m);
    blast->SetActive(false);
    missile->Explosion = blast;
  }
};

// The speed is left at its default of 5 units per second: 25 units after five seconds, 50 after
// ten.
TEST(HomingMissileTest, AtFiveMetresASecondItReachesATargetFiftyMetresAwayInTenSeconds) {
  MissileShot shot;
  TestWorld world([&](Scene& scene) {
    shot.Build(scene, 50.0f);
    // One unit ahead of the missile, an offset that the 1.5 tolerance at the end allows for.
    shot.blast->GetTransform().localPosition = {0, 0, 1};
    // Not playing by itself, so emission at the end shows that the impact started the effect.
    shot.blast->AddComponent<ParticleEffect>().playOnCreate = false;
  });
  auto& [missile, blast, target] = shot;
  // A Ref turns empty when its entity is destroyed, which lets the test check for removal; the
  // plain pointer would be left dangling.
  Ref<Entity> m = &missile->GetEntity();
  world.StepGameSeconds(5.0);
  ASSERT_TRUE(m);
  EXPECT_NEAR(m->GetTransform().Position().z, 25.0f, 0.2f) << "half way in half the time";
  world.StepGameSeconds(5.1);
  EXPECT_FALSE(m) << "gone at its target";
  EXPECT_TRUE(blast->ActiveSelf());
  EXPECT_EQ(blast->Parent(), target) << "the explosion follows the target from then on";
  EXPECT_NEAR(blast->GetTransform().Position().z, 50.0f, 1.5f) << "where the missile struck";
  EXPECT_TRUE(blast->GetComponent<ParticleEffect>()->IsEmitting());
}

// At 50 units per second the missile has covered 100 of its 500 units after two seconds, so the
// collision, sent by hand, happens far from the target.
TEST(HomingMissileTest, HittingSomethingOnTheWayExplodesThereAttachedToTheTarget) {
  MissileShot shot;
  TestWorld world([&](Scene& scene) {
    shot.Build(scene, 500.0f);
    shot.missile->speed = 50.0f;
  });
  auto& [missile, blast, target] = shot;
  world.StepGameSeconds(2.0);
  missile->GetEntity().SendCollisionEnter({});
  world.StepFrames(1);
  EXPECT_EQ(blast->Parent(), target);
  // The blast keeps its place in the world when it changes parent: it stays near 100 although the
  // target stands at 500.
  EXPECT_NEAR(blast->GetTransform().Position().z, 100.0f, 2.0f);
  EXPECT_TRUE(blast->ActiveSelf());
}

TEST(HomingMissileTest, AMissileWithoutATargetStaysWhereItIs) {
  HomingMissile* missile = nullptr;
  TestWorld world([&](Scene& scene) {
    Entity& m = scene.CreateEntity("Missile");
    m.GetTransform().localPosition = {3, 4, 5};
    missile = &m.AddComponent<HomingMissile>();
  });
  world.StepGameSeconds(2.0);
  EXPECT_EQ(missile->GetTransform().Position(), glm::vec3(3, 4, 5));
  // With no distance left there is no direction to normalise, so the step must return the position
  // unchanged and not NaN.
  EXPECT_EQ(HomingMissile::Step({1, 1, 1}, {1, 1, 1}, 5.0f, 0.02f), glm::vec3(1, 1, 1));
}

// A chain of two explosions and, optionally, two rockets in a rack.
struct ChainWorld {
  explicit ChainWorld(bool rockets)
      : world([&](Scene& scene) {
          Entity& root = scene.CreateEntity("Depot");
          // Kept off while the scene is built, so the schedules start when a test switches the
          // object on.
          root.SetActive(false);
          chain = &root.AddComponent<ExplosionWithDelay>();
          // These give explosions at 1.0 and 1.5 s and rockets at 0.2 and 1.2 s after activation.
          chain->startDelay = 1.0f;
          chain->delayBetween = 0.5f;
          chain->startDelayRocket = 0.2f;
          chain->delayBetweenRockets = 1.0f;
          for (int i = 0; i < 2; ++i) {
            Entity& e = scene.CreateEntity("Blast" + std::to_string(i), &root);
            e.SetActive(false);
            chain->Objects.emplace_back(&e);
          }
          if (rockets) {
            Entity& rack = scene.CreateEntity("Rack", &root);
            // Away from the origin, so a rocket that lost its world position on leaving the rack
            // would show up at x = 0.
            rack.GetTransform().localPosition = {10, 0, 0};
            for (int i = 0; i < 2; ++i) {
              Entity& r = scene.CreateEntity("Rocket" + std::to_string(i), &rack);
              r.SetActive(false);
              chain->Rockets.emplace_back(&r);
            }
          }
        }) {}
  Entity& Object(int i) { return *chain->Objects[i]; }
  Entity& Rocket(int i) { return *chain->Rockets[i]; }
  // Must stay declared above world. Members are initialised in this order, and world's initialiser
  // assigns chain; the other way round, the null default would overwrite it.
  ExplosionWithDelay* chain = nullptr;
  TestWorld world;
};

// The samples fall between the scheduled moments: 0.25 s after the first rocket, 1.05 s after the
// first explosion but before the second rocket at 1.2, and 1.55 s after everything.
TEST(ExplosionWithDelayTest, ExplosionsAndRocketsGoOffOnTheirOwnRealTimeSchedules) {
  ChainWorld w(true);
  w.world.GetTime().SetTimeScale(0.0f);  // a frozen game does not hold a set piece back
  w.chain->GetEntity().SetActive(true);
  w.world.StepRealSeconds(0.25);
  EXPECT_TRUE(w.Rocket(0).ActiveSelf());
  EXPECT_EQ(w.Rocket(0).Parent(), nullptr) << "off its rack into the world";
  EXPECT_NEAR(w.Rocket(0).GetTransform().Position().x, 10.0f, 1e-4f) << "where it stood";
  EXPECT_FALSE(w.Rocket(1).ActiveSelf());
  EXPECT_FALSE(w.Object(0).ActiveSelf());
  w.world.StepRealSeconds(0.8);  // 1.05 s
  EXPECT_TRUE(w.Object(0).ActiveSelf());
  EXPECT_FALSE(w.Object(1).ActiveSelf());
  EXPECT_FALSE(w.Rocket(1).ActiveSelf()) << "rockets keep their own spacing";
  w.world.StepRealSeconds(0.5);  // 1.55 s
  EXPECT_TRUE(w.Object(1).ActiveSelf());
  EXPECT_TRUE(w.Rocket(1).ActiveSelf());
  EXPECT_TRUE(w.Object(0).ActiveSelf()) << "an effect stays on after it has played";
}

TEST(ExplosionWithDelayTest, WithNoRocketsOnlyTheExplosionsRun) {
  ChainWorld w(false);
  w.chain->GetEntity().SetActive(true);
  // Past the last explosion at 1.5 s; the empty rocket list must not hold the explosions up.
  w.world.StepRealSeconds(1.6);
  EXPECT_TRUE(w.Object(0).ActiveSelf());
  EXPECT_TRUE(w.Object(1).ActiveSelf());
}

// The carrier takes a passenger once. Its flag stays set after the detach, so the aircraft is not
// caught again by the trigger it is leaving.
TEST(RideAlongTest, ThePlayerRidesAlongFromItsFirstEntryUntilDetached) {
  MakeChild* lift = nullptr;
  Entity* player = nullptr;
  Entity* other = nullptr;
  TestWorld world([&](Scene& scene) {
    Entity& carrier = scene.CreateEntity("Carrier");
    carrier.GetTransform().localPosition = {100, 0, 0};
    lift = &carrier.AddComponent<MakeChild>();
    player = &scene.CreateEntity("Aircraft");
    player->SetTag("Player");
    player->GetTransform().localPosition = {100, 5, 0};
    player->AddComponent<RemoveParent>();
    other = &scene.CreateEntity("Rival");
    other->SetTag("Opponent");
  });
  // The rival enters first, which also shows that a refused entry does not use up the single ride.
  lift->GetEntity().SendTriggerEnter(*other);
  EXPECT_EQ(other->Parent(), nullptr) << "only the player's aircraft is taken";
  lift->GetEntity().SendTriggerEnter(*player);
  EXPECT_EQ(player->Parent(), &lift->GetEntity());
  EXPECT_TRUE(lift->once);
  // Only the carrier is moved, by 100; the aircraft keeps its local offset and so goes from 100 to
  // 200 in the world.
  lift->GetTransform().localPosition = {200, 0, 0};
  EXPECT_NEAR(player->GetTransform().Position().x, 200.0f, 1e-4f) << "it moves with the carrier";
  player->GetComponent<RemoveParent>()->RemoveParentFromThisObject();
  EXPECT_EQ(player->Parent(), nullptr);
  EXPECT_NEAR(player->GetTransform().Position().x, 200.0f, 1e-4f) << "left where it was";
  lift->GetEntity().SendTriggerEnter(*player);
  EXPECT_EQ(player->Parent(), nullptr) << "a later entry does nothing";
}

}  // namespace
}  // namespace sky::test
