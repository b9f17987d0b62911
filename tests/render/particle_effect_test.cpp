// Particle effects run on game time: they emit at their rate, stop and clear on request, freeze
// at time scale 0 and take new start settings for particles emitted afterwards.

#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/entity.h"
#include "support/test_world.h"

namespace sky {
namespace {

struct ParticleWorld {
  test::TestWorld world;
  ParticleEffect* effect;

  explicit ParticleWorld(const std::function<void(ParticleEffect&)>& setup = {})
      : world([&](Scene& scene) {
          auto& e = scene.CreateEntity("Jet").AddComponent<ParticleEffect>();
          e.rateOverTime = 10.0f;
          e.startLifetime = 1.0f;
          if (setup) setup(e);
        }) {
    effect = world.GetScene().Find("Jet")->GetComponent<ParticleEffect>();
  }
};

TEST(ParticleEffect, EmitsAtItsRateAndParticlesLiveTheirLifetime) {
  {
    ParticleWorld w([](ParticleEffect& e) { e.startLifetime = 10.0f; });
    EXPECT_TRUE(w.effect->IsEmitting()) << "plays when created";
    w.world.StepGameSeconds(2.0);
    EXPECT_NEAR(w.effect->ParticleCount(), 20, 1);
  }
  ParticleWorld shortLived;  // lifetime 1 s: the count settles at rate × lifetime
  shortLived.world.StepGameSeconds(3.0);
  EXPECT_NEAR(shortLived.effect->ParticleCount(), 10, 1);
}

TEST(ParticleEffect, FreezesAtTimeScaleZero) {
  ParticleWorld w;
  w.world.StepGameSeconds(0.5);
  const int before = w.effect->ParticleCount();
  const Particle first = w.effect->Particles().front();
  w.world.GetTime().SetTimeScale(0.0f);
  w.world.StepRealSeconds(2.0);
  EXPECT_EQ(w.effect->ParticleCount(), before);
  EXPECT_EQ(w.effect->Particles().front().age, first.age);
  EXPECT_EQ(w.effect->Particles().front().position, first.position);
}

TEST(ParticleEffect, StopLetsParticlesDieOutAndClearRemovesThem) {
  ParticleWorld w;
  w.world.StepGameSeconds(0.5);
  ASSERT_GT(w.effect->ParticleCount(), 0);
  w.effect->Stop();
  EXPECT_FALSE(w.effect->IsEmitting());
  EXPECT_TRUE(w.effect->IsAlive());
  w.world.StepGameSeconds(0.5);
  EXPECT_GT(w.effect->ParticleCount(), 0) << "live particles finish their lives";
  w.world.StepGameSeconds(0.6);
  EXPECT_EQ(w.effect->ParticleCount(), 0);
  EXPECT_FALSE(w.effect->IsAlive());

  w.effect->Play();
  w.world.StepGameSeconds(0.5);
  ASSERT_GT(w.effect->ParticleCount(), 0);
  w.effect->Clear();
  EXPECT_EQ(w.effect->ParticleCount(), 0);
  EXPECT_TRUE(w.effect->IsEmitting()) << "clearing does not stop the effect";
}

TEST(ParticleEffect, OneCycleWithBurstsWhenNotLooping) {
  ParticleWorld w([](ParticleEffect& e) {
    e.looping = false;
    e.duration = 1.0f;
    e.rateOverTime = 0.0f;
    e.startLifetime = 5.0f;
    e.bursts = {{0.5f, 7}, {0.0f, 3}};
  });
  w.world.StepGameSeconds(0.1);
  EXPECT_EQ(w.effect->ParticleCount(), 3);
  w.world.StepGameSeconds(0.5);
  EXPECT_EQ(w.effect->ParticleCount(), 10);
  w.world.StepGameSeconds(0.6);
  EXPECT_FALSE(w.effect->IsEmitting()) << "one cycle, then done";
  w.world.StepGameSeconds(1.0);
  EXPECT_EQ(w.effect->ParticleCount(), 10) << "no second burst";
}

TEST(ParticleEffect, StartSettingsApplyToLaterParticlesAndTheCapHolds) {
  ParticleWorld w([](ParticleEffect& e) {
    e.maxParticles = 5;
    e.rateOverTime = 100.0f;
    e.startLifetime = 10.0f;
  });
  w.world.StepGameSeconds(1.0);
  EXPECT_EQ(w.effect->ParticleCount(), 5);
  w.effect->Clear();
  w.effect->startSize = 3.0f;
  w.effect->startColor = {1, 0, 0, 1};
  w.world.StepFrames(1);
  ASSERT_GT(w.effect->ParticleCount(), 0);
  const Particle& p = w.effect->Particles().back();
  EXPECT_EQ(p.startSize, 3.0f);
  EXPECT_EQ(p.startColor, glm::vec4(1, 0, 0, 1));

  w.effect->Clear();
  w.effect->startLifetime = 0.0f;  // an idle jet
  w.world.StepGameSeconds(0.5);
  EXPECT_EQ(w.effect->ParticleCount(), 0);
}

// Gravity pulls world-down whatever the space the particles move in: in local space it is turned
// into the entity's axes (here rolled a quarter turn, so world-down is local -x).
TEST(ParticleEffect, GravityPullsWorldDownInEitherSpaceAndNoneLeavesTheVelocityAlone) {
  struct Case {
    const char* name;
    ParticleSpace space;
    float gravityModifier;
    glm::vec3 gainedPerSecond;  // in the particles' space
  };
  for (const Case& c : {Case{"local", ParticleSpace::Local, 1.0f, {-9.81f, 0.0f, 0.0f}},
                        Case{"world", ParticleSpace::World, 0.5f, {0.0f, -4.905f, 0.0f}},
                        Case{"none", ParticleSpace::Local, 0.0f, {0.0f, 0.0f, 0.0f}}}) {
    SCOPED_TRACE(c.name);
    ParticleWorld w([&](ParticleEffect& e) {
      e.rateOverTime = 0.0f;
      e.startLifetime = 10.0f;
      e.coneAngle = 0.0f;
      e.simulationSpace = c.space;
      e.gravityModifier = c.gravityModifier;
      e.GetTransform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    });
    w.effect->Emit(1);
    const glm::vec3 start = w.effect->Particles().front().velocity;
    w.world.StepGameSeconds(1.0);
    const glm::vec3 gained = w.effect->Particles().front().velocity - start;
    const float seconds = w.effect->Particles().front().age;
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(gained[axis], c.gainedPerSecond[axis] * seconds, 1e-3) << axis;
  }
}

// Where particles are is worked out when someone reads them: read every frame (as drawing does) or
// only at the end, they are the same to the bit, through gravity, turns and out-of-order deaths.
TEST(ParticleEffect, ParticlesReadOnlyAtTheEndMatchThoseReadEveryFrame) {
  const auto fly = [](bool readEveryFrame) {  // one runtime at a time
    ParticleWorld w([](ParticleEffect& e) {
      e.rateOverTime = 40.0f;
      e.gravityModifier = 0.5f;
      e.coneAngle = 30.0f;
    });
    for (int frame = 0; frame < 150; ++frame) {
      // Lifetimes that jump about (like a jet's throttle) make newer particles die before older ones.
      w.effect->startLifetime = 0.3f + 0.1f * static_cast<float>((frame * 7) % 10);
      w.effect->GetTransform().SetRotation(
          glm::angleAxis(0.05f * static_cast<float>(frame), glm::vec3(0, 0, 1)));
      w.world.StepFrames(1);
      if (readEveryFrame) w.effect->Particles();
    }
    return w.effect->Particles();
  };
  const std::vector<Particle> read = fly(true), late = fly(false);
  ASSERT_EQ(read.size(), late.size());
  ASSERT_GT(read.size(), 10u);
  for (std::size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].position, late[i].position);
    EXPECT_EQ(read[i].velocity, late[i].velocity);
    EXPECT_EQ(read[i].age, late[i].age);
  }
}

TEST(ParticleEffect, SizeAndColourChangeOverLife) {
  ParticleEffect effect;
  effect.endSizeFactor = 0.5f;
  effect.endColorFactor = {1, 1, 1, 0};
  Particle p;
  p.startSize = 2.0f;
  p.lifetime = 2.0f;
  p.age = 1.0f;
  EXPECT_FLOAT_EQ(effect.SizeOf(p), 1.5f);
  EXPECT_FLOAT_EQ(effect.ColorOf(p).a, 0.5f);
}

}  // namespace
}  // namespace sky
