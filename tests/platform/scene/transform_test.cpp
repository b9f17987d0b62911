/*
 * Checks Transform's angle conventions and its world pose through a parent chain. Rotations are
 * judged by where they send a vector or by comparing quaternions, not by comparing angles. The
 * hierarchy tests build entities in a TestWorld, write local poses and then read world positions,
 * directions and matrices from a descendant. Expected poses are worked out by hand, so a wrong
 * multiplication order or a stale parent pose shows up as a wrong vector.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <vector>

#include "support/test_world.h"

namespace sky {
namespace {

// The tolerance is absolute and applies to each component, so one axis off by 1e-4 or more fails
// the whole comparison.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST(Transform, LeftHandedAxes) {
  // Positive yaw turns the nose right; positive pitch lowers it; positive roll lifts the right...
  struct Case {
    glm::vec3 euler;
    glm::vec3 forward;
  };
  for (const Case& c :
       {Case{{0, 90, 0}, {1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}}, Case{{0, 0, 0}, {0, 0, 1}}}) {
    // Local +Z is the nose. A yaw of 90 must carry it to +X and a pitch of 90 to -Y.
    const glm::vec3 forward = Transform::FromEuler(c.euler) * glm::vec3(0, 0, 1);
    EXPECT_TRUE(Near(forward, c.forward)) << c.euler.x << "," << c.euler.y;
  }
}

TEST(Transform, EulerRoundTrip) {
  for (const glm::vec3& e :
       {glm::vec3(10, 20, 30), glm::vec3(350, 90.5f, 5), glm::vec3(45, 300, 180), glm::vec3(0, 0, 359)}) {
    const glm::quat q = Transform::FromEuler(e);
    const glm::quat back = Transform::FromEuler(Transform::ToEuler(q));
    // q and -q are the same rotation, hence the absolute value. Comparing angles instead would
    // reject valid answers, since 350 may come back as -10. The limit of 0.9999 allows a
    // difference of roughly 1.6 degrees.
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
  // The parent's yaw of 90 turns the child's offset (0, 0, 2) into (2, 0, 0), and adding the
  // parent's position (1, 0, 0) gives (3, 0, 0).
  EXPECT_TRUE(Near(child.GetTransform().Position(), {3, 0, 0}));
  // With true, the child's local pose has to absorb the parent's: without a parent, local (0, 0,
  // 2) would otherwise put it at (0, 0, 2) facing +Z.
  child.SetParent(nullptr, true);
  EXPECT_TRUE(Near(child.GetTransform().Position(), {3, 0, 0}));
  EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));
  // The old path must stop resolving, and the bare name must find the same entity object, not a
  // copy.
  EXPECT_EQ(world.GetScene().Find("P/C"), nullptr);
  EXPECT_EQ(world.GetScene().Find("C"), &child);
}

TEST(Transform, WorldPoseFollowsEveryWriteToALocalPoseAlongTheChain) {
  // Each row reads the grandchild's pose once, changes one thing, and checks the pose again.
  struct Case {
    const char* name;
    std::function<void(Entity& root, Entity& middle, Entity& leaf, Entity& other)> change;
    glm::vec3 position;
    glm::vec3 forward;
  };
  // Before a change the leaf sits at (1, 0, 0) + (0, 2, 0) + (0, 0, 3) = (1, 2, 3). A yaw of 90 on
  // the root or the middle one turns only the (0, 0, 3) part, because (0, 2, 0) lies on the yaw
  // axis, so both rows expect (4, 2, 0).
  const std::vector<Case> cases = {
      {"nothing", [](Entity&, Entity&, Entity&, Entity&) {}, {1, 2, 3}, {0, 0, 1}},
      {"the root's position written directly",
       [](Entity& root, Entity&, Entity&, Entity&) { root.GetTransform().localPosition.x = 5; },
       {5, 2, 3},
       {0, 0, 1}},
      {"the root's rotation written directly",
       [](Entity& root, Entity&, Entity&, Entity&) {
         root.GetTransform().localRotation = Transform::FromEuler({0, 90, 0});
       },
       {4, 2, 0},
       {1, 0, 0}},
      {"the middle one's rotation",
       [](Entity&, Entity& middle, Entity&, Entity&) {
         middle.GetTransform().SetLocalEulerAngles({0, 90, 0});
       },
       {4, 2, 0},
       {1, 0, 0}},
      {"the middle one's scale",
       [](Entity&, Entity& middle, Entity&, Entity&) {
         // Scale stretches the leaf's offset from 3 to 6 along Z but must leave its forward
         // direction at unit length.
         middle.GetTransform().localScale = {1, 1, 2};
       },
       {1, 2, 6},
       {0, 0, 1}},
      {"the leaf's own position",
       [](Entity&, Entity&, Entity& leaf, Entity&) {
         leaf.GetTransform().localPosition = {0, 0, 0};
       },
       {1, 2, 0},
       {0, 0, 1}},
      {"the middle one moved under another parent",
       [](Entity&, Entity& middle, Entity&, Entity& other) { middle.SetParent(&other, false); },
       {9, -3, 2},
       {0, -1, 0}},
  };
  // Each row gets a fresh world, so one change can't leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld world;
    Entity& root = world.GetScene().CreateEntity("R");
    Entity& middle = world.GetScene().CreateEntity("M", &root);
    Entity& leaf = world.GetScene().CreateEntity("L", &middle);
    Entity& other = world.GetScene().CreateEntity("O");
    root.GetTransform().localPosition = {1, 0, 0};
    middle.GetTransform().localPosition = {0, 2, 0};
    leaf.GetTransform().localPosition = {0, 0, 3};
    other.GetTransform().localPosition = {9, 0, 0};
    // Matters only to the reparenting row. Pitch 90 sends +Y to +Z and +Z to -Y, so the offsets
    // (0, 2, 0) and (0, 0, 3) become (0, 0, 2) and (0, -3, 0), which added to (9, 0, 0) give (9,
    // -3, 2).
    other.GetTransform().SetLocalEulerAngles({90, 0, 0});
    // Warm every cached view of the pose, so a stale one would show below.
    EXPECT_TRUE(Near(leaf.GetTransform().Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(leaf.GetTransform().Forward(), {0, 0, 1}));
    c.change(root, middle, leaf, other);
    const Transform& t = leaf.GetTransform();
    EXPECT_TRUE(Near(t.Position(), c.position));
    EXPECT_TRUE(Near(t.Forward(), c.forward));
    // The leaf's world position is its own local origin, so the inverse must land on zero.
    EXPECT_TRUE(Near(t.InverseTransformPoint(c.position), {0, 0, 0}));
    EXPECT_TRUE(Near(glm::vec3(t.LocalToWorld() * t.WorldToLocal() * glm::vec4(7, 8, 9, 1)), {7, 8, 9}));
    // In the scaled row this also shows that directions ignore scale: dividing by the 2 would give
    // (0, 0, 0.5).
    EXPECT_TRUE(Near(t.InverseTransformDirection(c.forward), {0, 0, 1}));
    // A w of 0 leaves translation out. The matrix does carry scale, giving (0, 0, 2) in the scaled
    // row, hence the normalize.
    EXPECT_TRUE(Near(glm::normalize(glm::vec3(t.LocalToWorld() * glm::vec4(0, 0, 1, 0))), c.forward));
  }
}

TEST(Transform, EulerTurnsAreTheProductOfThreeAxisTurnsToTheBit) {
  // Zero angles skip their sine and cosine; the quaternion must not change, signed zeros included.
  const auto reference = [](const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Read right to left: roll is applied first, then pitch, then yaw. Quaternion products don't
    // commute, so this order is part of what is checked.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  };
  // The 1e-45f angles are not zero in degrees but underflow to a signed zero once converted to
  // radians, so they probe the edge of any zero test.
  for (const glm::vec3& e : {glm::vec3(0, 0, 0), glm::vec3(-0.0f, 0, 0), glm::vec3(0, -0.0f, -0.0f),
                             glm::vec3(0, 0, 37.5f), glm::vec3(-0.0f, 90, 0), glm::vec3(1e-45f, 0, -1e-45f),
                             glm::vec3(12, -0.0f, 359), glm::vec3(-90, 180, 45)}) {
    const glm::quat got = Transform::FromEuler(e);
    const glm::quat want = reference(e);
    // Compares bytes because == treats 0 and -0 as equal and would miss a changed sign.
    EXPECT_EQ(std::memcmp(&got, &want, sizeof(glm::quat)), 0) << e.x << "," << e.y << "," << e.z;
  }
}

}  // namespace
}  // namespace sky
