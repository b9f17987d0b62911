#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "support/test_world.h"

namespace sky {
namespace {

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST(Transform, LeftHandedAxes) {
  // Positive yaw turns the nose right; positive pitch lowers it; positive roll lifts the right...
  struct Case {
    glm::vec3 euler;
    glm::vec3 forward;
  };
  for (const Case& c :
       {Case{{0, 90, 0}, {1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}}, Case{{0, 0, 0}, {0, 0, 1}}}) {
    const glm::vec3 forward = Transform::FromEuler(c.euler) * glm::vec3(0, 0, 1);
    EXPECT_TRUE(Near(forward, c.forward)) << c.euler.x << "," << c.euler.y;
  }
}

TEST(Transform, EulerRoundTrip) {
  for (const glm::vec3& e :
       {glm::vec3(10, 20, 30), glm::vec3(350, 90.5f, 5), glm::vec3(45, 300, 180), glm::vec3(0, 0, 359)}) {
    const glm::quat q = Transform::FromEuler(e);
    const glm::quat back = Transform::FromEuler(Transform::ToEuler(q));
    EXPECT_GT(std::abs(glm::dot(q, back)), 0.9999f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transform, ChildFollowsParentAndReparentingKeepsWorldPose) {
  test::TestWorld world;
  Entity& parent = world.GetScene().CreateEntity("P");
  Entity& child = world.GetScene().CreateEntity("C", &parent);
  child.GetTransform().localPosition = {0, 0, 2};
  parent.GetTransform().localPosition = {1, 0, 0};
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(Near(child.GetTransform().Position(), {3, 0, 0}));
  child.SetParent(nullptr, true);
  EXPECT_TRUE(Near(child.GetTransform().Position(), {3, 0, 0}));
  EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));
  EXPECT_EQ(world.GetScene().Find("P/C"), nullptr);
  EXPECT_EQ(world.GetScene().Find("C"), &child);
}

}  // namespace
}  // namespace sky
