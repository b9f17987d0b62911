// The terrain's shortcuts past the library's narrow phase: they must change nothing the library
// would have found. These tests drive the Bullet shape and a bare collision world directly.
#include "platform/physics/terrain_shape.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

namespace sky::physics_internal {
namespace {

constexpr int kSide = 33;

// Rolling ground with a sharp peak on a sample where blocks of the coarse grid meet.
std::vector<float> Heights() {
  std::vector<float> heights;
  for (int z = 0; z < kSide; ++z)
    for (int x = 0; x < kSide; ++x) heights.push_back(4.0f * std::sin(x * 0.4f) * std::cos(z * 0.3f));
  heights[16 * kSide + 8] = 30.0f;
  return heights;
}

// The same ground as our shape and as the library's plain one, on cells 3 by 2 units.
struct Grounds {
  Grounds() {
    for (btHeightfieldTerrainShape* shape : {static_cast<btHeightfieldTerrainShape*>(&ours), &plain})
      shape->setLocalScaling(btVector3(3.0f, 1.0f, 2.0f));
  }
  std::vector<float> heights = Heights();
  TerrainShape ours{kSide, kSide, heights.data(), -4.0f, 30.0f};
  btHeightfieldTerrainShape plain{kSide, kSide, heights.data(), 1.0f, -4.0f, 30.0f, 1, PHY_FLOAT, false};
};

// Every triangle a walk hands on: its index and its corners.
struct Collect : btTriangleCallback {
  std::vector<std::tuple<int, int, float, float, float>> seen;
  void processTriangle(btVector3* t, int part, int index) override {
    seen.emplace_back(part, index, t[0].y(), t[1].y(), t[2].y());
  }
};

TEST(TerrainShapeTest, HandsOnExactlyTheTrianglesOfTheLibrarysOwnWalk) {
  Grounds g;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-60.0f, 60.0f), up(-25.0f, 25.0f), size(0.1f, 12.0f);
  int shortcuts = 0, walked = 0;
  for (int i = 0; i < 4000; ++i) {
    const btVector3 lo(across(random), up(random), across(random));
    const btVector3 hi = lo + btVector3(size(random), size(random), size(random));
    Collect a, b;
    g.ours.processAllTriangles(&a, lo, hi);
    g.plain.processAllTriangles(&b, lo, hi);
    ASSERT_EQ(a.seen, b.seen) << "box " << lo.x() << "," << lo.y() << "," << lo.z();
    shortcuts += g.ours.AllTrianglesBelow(lo, hi);
    walked += !b.seen.empty();
  }
  EXPECT_GT(shortcuts, 500) << "boxes over low ground are answered without a walk";
  EXPECT_GT(walked, 500) << "and the test sees boxes that touch the ground";
}

TEST(TerrainShapeTest, VertexIsTheLibrarysOwnToTheLastBit) {
  Grounds g;
  for (int z = 0; z < kSide; ++z) {
    for (int x = 0; x < kSide; ++x) {
      btVector3 library;
      g.plain.getVertex(x, z, library);
      const btVector3 ours = g.ours.Vertex(x, z);
      for (int i = 0; i < 3; ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(ours[i]), std::bit_cast<std::uint32_t>(library[i]))
            << x << "," << z;
    }
  }
}

// A two-box body flown along a path that dips into the ground and climbs away, in a bare world
// with the library's own near phase: whenever the pair is said to find nothing, the library looks
// and finds no contact, and no child's box (as the library widens it) reaches a triangle.
TEST(TerrainShapeTest, APairSaidToFindNothingFindsNoContactWhenTheLibraryLooks) {
  Grounds g;
  btCompoundShape compound(false);
  btBoxShape wing(btVector3(4.0f, 0.2f, 1.0f)), body(btVector3(0.5f, 0.5f, 3.0f));
  compound.addChildShape(btTransform::getIdentity(), &wing);
  compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.6f, 0)), &body);

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  btCollisionObject ground, plane;
  ground.setCollisionShape(&g.ours);
  ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(5, 13, -4)));
  plane.setCollisionShape(&compound);
  world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
  world.addCollisionObject(&plane);

  btManifoldArray scratch, manifolds;
  int idle = 0, touching = 0;
  for (int step = 0; step < 3000; ++step) {
    const float t = step * 0.01f;
    const btVector3 at(52.0f * std::sin(t * 0.7f), 13.0f + 12.0f * std::cos(t * 1.3f), 36.0f * std::sin(t));
    plane.setWorldTransform(
        btTransform(btQuaternion(btVector3(0, 1, 0), t) * btQuaternion(btVector3(1, 0, 0), 0.3f * t), at));
    world.updateAabbs();
    world.computeOverlappingPairs();
    btBroadphasePair* pair = broadphase.getOverlappingPairCache()->findPair(ground.getBroadphaseHandle(),
                                                                            plane.getBroadphaseHandle());
    const bool saidNothing = pair && TerrainPairFindsNothing(*pair, scratch);
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(),
                                         &dispatcher);
    if (!pair || !pair->m_algorithm) continue;
    manifolds.resize(0);
    pair->m_algorithm->getAllContactManifolds(manifolds);
    int contacts = 0;
    for (int m = 0; m < manifolds.size(); ++m) contacts += manifolds[m]->getNumContacts();
    touching += contacts > 0;
    if (!saidNothing) continue;
    ++idle;
    ASSERT_EQ(contacts, 0) << "step " << step;
    ASSERT_EQ(manifolds.size(), compound.getNumChildShapes()) << "step " << step;
    for (int c = 0; c < compound.getNumChildShapes(); ++c) {
      const btTransform inGround =
          ground.getWorldTransform().inverse() * plane.getWorldTransform() * compound.getChildTransform(c);
      btVector3 lo, hi;
      compound.getChildShape(c)->getAabb(inGround, lo, hi);
      const btVector3 margin(g.ours.getMargin(), g.ours.getMargin(), g.ours.getMargin());
      Collect walk;
      g.plain.processAllTriangles(&walk, lo - margin, hi + margin);
      ASSERT_TRUE(walk.seen.empty()) << "step " << step << " child " << c;
    }
  }
  EXPECT_GT(idle, 300);
  EXPECT_GT(touching, 100);
}

}  // namespace
}  // namespace sky::physics_internal
