// The same inputs and the same number of steps give the same state, bit for bit.
#include <gtest/gtest.h>

#include <random>

#include "physics_fixture.h"
#include "platform/physics/terrain_collider.h"

namespace sky::test {
namespace {

// A pile of bodies over a terrain, pushed by a seeded sequence of forces; returns the final hash.
std::uint64_t RunPile(unsigned seed, int steps) {
  PhysicsTestWorld w([](Scene& scene) {
    TerrainDesc desc{.columns = 17, .rows = 17, .size = {64, 64}};
    for (int i = 0; i < 17 * 17; ++i) desc.heights.push_back(static_cast<float>((i * 7919) % 13) * 0.2f);
    Entity& terrain = scene.CreateEntity("Terrain");
    terrain.GetTransform().localPosition = {-32, 0, -32};
    terrain.AddComponent<TerrainCollider>(desc);
    for (int i = 0; i < 24; ++i) {
      Entity& e = scene.CreateEntity("Body" + std::to_string(i));
      e.GetTransform().localPosition = {static_cast<float>(i % 5) * 1.1f - 2, 3.0f + i * 1.2f,
                                        static_cast<float>(i % 3)};
      if (i % 2) {
        e.AddComponent<BoxCollider>(BoxColliderDesc{.size = {1, 0.5f, 2}});
      } else {
        e.AddComponent<SphereCollider>();
      }
      e.AddComponent<RigidBody>(RigidBodyDesc{.drag = 0.1f});
    }
  });
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> push(-5.0f, 5.0f);
  std::vector<RigidBody*> bodies;
  for (Entity* e : w.GetScene().Roots())
    if (auto* b = e->GetComponent<RigidBody>()) bodies.push_back(b);
  for (int s = 0; s < steps; ++s) {
    for (RigidBody* b : bodies) {
      b->AddForce({push(random), push(random), push(random)});
      b->AddTorque({push(random), push(random), push(random)});
    }
    w.Steps(1);
  }
  return w.Physics().StateHash();
}

TEST(DeterminismTest, SameInputsSameStepsSameStateHash) {
  const std::uint64_t first = RunPile(7, 300);
  EXPECT_EQ(first, RunPile(7, 300));
  EXPECT_NE(first, RunPile(8, 300)) << "the hash does see the state";
  EXPECT_NE(first, RunPile(7, 301));
}

}  // namespace
}  // namespace sky::test
