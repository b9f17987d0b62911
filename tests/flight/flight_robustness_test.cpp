// Random flying for a long time: whatever the inputs and whatever the aircraft runs into, no
// position, velocity or rotation ever becomes NaN or infinite; and the same inputs fly the same.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "support/flight/flight_test_world.h"

namespace sky::test {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::quat& q) {
  return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// Flies the test aircraft on random inputs for `steps` physics steps, throwing it at the ground,
// the hills, the water, the map's edge and at boulders now and then. Checks every body each step
// when `check` is set; stores the physics state hash at the end.
void FlyRandomly(int steps, unsigned seed, bool check, std::uint64_t* hash = nullptr) {
  FlightTestWorld w(BuildFlightTestScene, seed);
  AeroplaneController& plane = w.Plane();
  w.Pilot().SetEnabled(false);
  FlightDriver& driver = w.Aircraft().AddComponent<FlightDriver>();
  std::vector<RigidBody*> boulders;
  for (int i = 0; i < 3; ++i) {
    Entity& boulder = w.GetScene().CreateEntity("Boulder" + std::to_string(i));
    boulder.GetTransform().localPosition = {-1000.0f - 50.0f * i, 300, 1000};
    boulder.AddComponent<SphereCollider>(SphereColliderDesc{.radius = 3.0f});
    boulders.push_back(&boulder.AddComponent<RigidBody>(RigidBodyDesc{.mass = 5.0f}));
  }

  std::mt19937 random(seed);
  int crashes = 0;
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };

  for (int step = 0; step < steps; ++step) {
    if (step % 25 == 0) {
      // Now and then far outside the stick's range: the model clamps.
      const float range = chance(0.05f) ? 1e6f : 1.0f;
      driver.roll = uniform(-range, range);
      driver.pitch = uniform(-range, range);
      driver.yaw = uniform(-range, range);
      driver.throttle = uniform(-1.0f, 1.0f);
      driver.boost = chance(0.3f) ? uniform(0.0f, 1.0f) : 0.0f;
      driver.airBrakes = chance(0.2f);
      w.Buttons().SetAxis("Speed", uniform(0.0f, 1.0f));
    }
    if (step % 400 == 0) {
      // Somewhere on the map (or off it), any attitude, fast, often straight at the ground.
      const glm::vec3 where{uniform(-2200, 2200), uniform(-20, 600), uniform(-2200, 2200)};
      Transform& t = w.Aircraft().GetTransform();
      t.SetPosition(where);
      t.SetRotation(Transform::FromEuler({uniform(-90, 90), uniform(0, 360), uniform(-180, 180)}));
      const glm::vec3 heading = chance(0.5f) ? glm::vec3(0, -1, 0) : t.Forward();
      w.Body().SetVelocity(heading * uniform(0, 350));
      w.Body().SetAngularVelocity({uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)});
      plane.isAirPlaneDestructable = chance(0.5f);
      if (plane.IsAirplaneDestroyed() || plane.AirplaneCurrentHealth() <= 0.0f) {
        ++crashes;
        plane.isAirplaneDestroyed = false;  // a new aircraft, as a restart would give
        plane.airplaneCurrentHealth = 100.0f;
      }
      for (RigidBody* boulder : boulders) {
        boulder->SetPosition(where + glm::vec3(uniform(-40, 40), uniform(5, 40), uniform(-40, 40)));
        boulder->SetVelocity((where - boulder->Position()) * uniform(0.5f, 3.0f));
      }
    }
    w.StepPhysicsSteps(1);
    if (!check) continue;
    for (RigidBody* body : w.GetRuntime().FindAll<RigidBody>()) {
      ASSERT_TRUE(Finite(body->Position())) << body->GetEntity().Name() << " at step " << step;
      ASSERT_TRUE(Finite(body->Rotation())) << body->GetEntity().Name() << " at step " << step;
      ASSERT_TRUE(Finite(body->Velocity())) << body->GetEntity().Name() << " at step " << step;
      ASSERT_TRUE(Finite(body->AngularVelocity())) << body->GetEntity().Name() << " at step " << step;
    }
    ASSERT_TRUE(std::isfinite(plane.Altitude()) && std::isfinite(plane.ForwardSpeed()) &&
                std::isfinite(plane.RollAngle()) && std::isfinite(plane.PitchAngle()) &&
                std::isfinite(plane.EnginePower()))
        << "at step " << step;
    ASSERT_GE(plane.Throttle(), 0.0f);
    ASSERT_LE(plane.Throttle(), 1.0f);
  }
  if (check) {
    EXPECT_GT(crashes, steps / 4000) << "the flight should meet the ground, hills and water often";
  }
  if (hash) *hash = w.Physics().StateHash();
}

TEST(FlightRobustnessTest, HundredThousandRandomStepsWithCollisionsStayFinite) {
  FlyRandomly(100000, 11, true);
}

TEST(FlightRobustnessTest, TheSameRandomFlightGivesTheSameStateHash) {
  std::uint64_t first = 0, again = 1, other = 0;
  FlyRandomly(3000, 5, false, &first);
  FlyRandomly(3000, 5, false, &again);
  FlyRandomly(3000, 6, false, &other);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace sky::test
