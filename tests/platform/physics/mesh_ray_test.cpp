// Rays at the edges of triangle meshes: the shortcuts that ask meshes directly (the distance
// straight down, and a short ray among colliders gathered beforehand, as a wheel casts) give the
// library's own hit to the last bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "physics_fixture.h"
#include "platform/physics/ray_steps.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/world_impl.h"

namespace sky::test {
namespace {

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Meshes turned, tilted and scaled over a floor: a wide flat apron (whose tree's quantized bounds
// are looser than a hit's edge tolerance along its outer edges), a box-shaped slab and a grid of
// more triangles than are tested directly; rough hills beside them.
class MeshEdgeTest : public ::testing::Test {
protected:
  struct Piece {
    const char* name;
    glm::vec3 at, degrees, scale;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
  };

  MeshEdgeTest() {
    pieces_.push_back({"Apron",
                       {20, 5, -10},
                       {0, 30, 0},
                       {1.5f, 1, 0.8f},
                       {{-150, 0, -100}, {150, 0, -100}, {150, 0, 100}, {-150, 0, 100}},
                       {0, 2, 1, 0, 3, 2}});
    Piece slab{"Slab", {-40, 12, 60}, {4, 73, -3}, {1, 1, 1}, {}, {}};
    for (int i = 0; i < 8; ++i)
      slab.vertices.push_back({i & 1 ? 30.0f : -30.0f, i & 2 ? 0.5f : -0.5f, i & 4 ? 10.0f : -10.0f});
    const std::uint32_t faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& f : faces) slab.indices.insert(slab.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    pieces_.push_back(slab);
    Piece grid{"Grid", {90, 8, 90}, {10, -20, 0}, {1, 1, 1}, {}, {}};
    for (int z = 0; z <= 8; ++z)
      for (int x = 0; x <= 8; ++x)
        grid.vertices.push_back({x * 5.0f, 0.7f * ((x * 7 + z * 3) % 5), z * 5.0f});
    for (std::uint32_t z = 0; z < 8; ++z)
      for (std::uint32_t x = 0; x < 8; ++x) {
        const std::uint32_t a = z * 9 + x;
        grid.indices.insert(grid.indices.end(), {a, a + 9, a + 1, a + 1, a + 9, a + 10});
      }
    pieces_.push_back(grid);
    MakeFloor(w_.GetScene());
    TerrainDesc hills{.columns = kColumns, .rows = kRows, .size = kSize};
    std::uniform_real_distribution<float> height(-2.0f, 6.0f);
    for (int i = 0; i < kColumns * kRows; ++i) hills.heights.push_back(height(random_));
    Entity& terrain = w_.GetScene().CreateEntity("Terrain");
    terrain.GetTransform().localPosition = kCorner;
    hills_ = &terrain.AddComponent<TerrainCollider>(hills);
    for (const Piece& piece : pieces_) {
      Entity& e = w_.GetScene().CreateEntity(piece.name);
      e.GetTransform().localPosition = piece.at;
      e.GetTransform().localRotation = Transform::FromEuler(piece.degrees);
      e.GetTransform().localScale = piece.scale;
      e.AddComponent<MeshCollider>(MeshColliderDesc{.vertices = piece.vertices, .indices = piece.indices});
    }
    w_.Steps(1);
  }

  // Points on, just inside and just outside every edge of every triangle (corners included),
  // where the edge tolerance and the tree's bounds decide between a hit and a miss.
  void ForEachEdgePoint(const std::function<void(const glm::vec3&)>& visit) {
    const float offsets[] = {0.0f,   1e-5f, -1e-5f, 1e-4f, -1e-4f, 1e-3f,
                             -1e-3f, 0.01f, -0.01f, 0.03f, 0.06f,  0.1f};
    for (const Piece& piece : pieces_) {
      const glm::quat turn = Transform::FromEuler(piece.degrees);
      auto world = [&](std::uint32_t i) { return piece.at + turn * (piece.vertices[i] * piece.scale); };
      for (std::size_t t = 0; t + 2 < piece.indices.size(); t += 3) {
        for (int edge = 0; edge < 3; ++edge) {
          const glm::vec3 a = world(piece.indices[t + edge]), b = world(piece.indices[t + (edge + 1) % 3]);
          const glm::vec2 across = glm::normalize(glm::vec2(b.z - a.z, a.x - b.x) + glm::vec2(1e-6f, 0.0f));
          for (int k = 0; k < 24; ++k) {
            const float along = k < 2 ? static_cast<float>(k) : unit_(random_);
            const float off = offsets[k % std::size(offsets)];
            glm::vec3 point = glm::mix(a, b, along) + glm::vec3(across.x, 0.0f, across.y) * off;
            if (k % 5 == 0) point.x = std::nextafter(point.x, (k % 2) ? INFINITY : -INFINITY);
            visit(point);
          }
        }
      }
    }
    // On the hills: sample points, cell edges along x and z, diagonals, anywhere in a cell.
    const glm::vec2 cell{kSize.x / (kColumns - 1), kSize.y / (kRows - 1)};
    std::uniform_int_distribution<int> column(0, kColumns - 1), row(0, kRows - 1);
    for (int i = 0; i < 2000; ++i) {
      float gx = static_cast<float>(column(random_)), gz = static_cast<float>(row(random_));
      const float t = unit_(random_);
      if (i % 4 == 1) gx += t;
      if (i % 4 == 2) gz += t;
      if (i % 4 == 3) gx += t, gz += 1.0f - t;
      glm::vec3 point(kCorner.x + gx * cell.x, 0.0f, kCorner.z + gz * cell.y);
      if (i % 7 == 0) point.x = std::nextafter(point.x, (i % 2) ? INFINITY : -INFINITY);
      if (i % 11 == 0) point.z = std::nextafter(point.z, (i % 3) ? INFINITY : -INFINITY);
      point.y = hills_->HeightAt(point);
      visit(point);
    }
  }

  static constexpr int kColumns = 10, kRows = 8;
  static constexpr glm::vec2 kSize{90.0f, 70.0f};
  static constexpr glm::vec3 kCorner{-100.0f, 1.0f, -100.0f};

  PhysicsTestWorld w_;
  std::vector<Piece> pieces_;
  TerrainCollider* hills_ = nullptr;
  std::mt19937 random_{3};
  std::uniform_real_distribution<float> unit_{0.0f, 1.0f};
};

TEST_F(MeshEdgeTest, DistanceBelowIsTheUnlimitedDownwardRaysDistance) {
  std::uniform_real_distribution<float> up(0.5f, 60.0f);
  std::map<std::string, int> hits;
  int misses = 0;
  ForEachEdgePoint([&](const glm::vec3& point) {
    const glm::vec3 origin = point + glm::vec3(0.0f, up(random_), 0.0f);
    const auto ray = w_.Physics().Raycast(origin, {0, -1, 0}, PhysicsWorld::kUnlimited);
    const auto below = w_.Physics().DistanceBelow(origin);
    ASSERT_EQ(ray.has_value(), below.has_value()) << origin.x << "," << origin.y << "," << origin.z;
    if (!ray) {
      ++misses;
      return;
    }
    ++hits[ray->entity->Name()];
    ASSERT_EQ(Bits(ray->distance), Bits(*below))
        << origin.x << "," << origin.y << "," << origin.z << " meets " << ray->entity->Name();
  });
  for (const char* name : {"Apron", "Slab", "Grid", "Terrain"}) EXPECT_GT(hits[name], 20) << name;
  EXPECT_GT(hits["Floor"] + misses, 20) << "rays beside the meshes";
}

// Short rays, tilted as a banking aircraft's wheel rays are, asked only of the colliders whose
// bounds meet a box around them (gathered in the broad phase's order, as the wheels gather them).
TEST_F(MeshEdgeTest, ARayAmongGatheredCollidersHitsWhatTheWholeWorldsRayHits) {
  physics_internal::WorldImpl& impl = w_.Physics().Impl();
  struct Gather : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      found.push_back(const_cast<btBroadphaseProxy*>(proxy));
      return true;
    }
    std::vector<btBroadphaseProxy*> found;
  };
  std::uniform_real_distribution<float> up(0.05f, 2.0f), tilt(-0.4f, 0.4f);
  std::map<std::string, int> hits;
  int misses = 0;
  ForEachEdgePoint([&](const glm::vec3& point) {
    const glm::vec3 direction(tilt(random_), -1.0f, tilt(random_));
    const float above = up(random_);
    const glm::vec3 origin = point + glm::vec3(0.0f, above, 0.0f) - direction * 0.01f;
    const float reach = above * (0.5f + 2.0f * unit_(random_));
    const glm::vec3 end = origin + glm::normalize(direction) * reach;
    Gather gather;
    const btVector3 margin(0.01f, 0.01f, 0.01f);
    impl.broadphase.aabbTest(physics_internal::ToBt(glm::min(origin, end)) - margin,
                             physics_internal::ToBt(glm::max(origin, end)) + margin, gather);
    const auto all = impl.Raycast(origin, direction, reach, kAllLayers, false, nullptr);
    const auto among = impl.Raycast(origin, direction, reach, kAllLayers, false, nullptr, &gather.found);
    ASSERT_EQ(all.has_value(), among.has_value()) << origin.x << "," << origin.y << "," << origin.z;
    if (!all) {
      ++misses;
      return;
    }
    ++hits[all->entity->Name()];
    EXPECT_EQ(all->collider, among->collider);
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(Bits(all->point[i]), Bits(among->point[i])) << origin.x << "," << origin.y << "," << origin.z;
      ASSERT_EQ(Bits(all->normal[i]), Bits(among->normal[i]))
          << origin.x << "," << origin.y << "," << origin.z;
    }
    ASSERT_EQ(Bits(all->distance), Bits(among->distance));
  });
  for (const char* name : {"Apron", "Slab", "Grid", "Terrain"}) EXPECT_GT(hits[name], 20) << name;
  EXPECT_GT(misses, 100);
}

// Boxes touching, just missing and overlapping the bounds of every collider (a trigger, a crate
// come to rest and the crate itself as the wheels' own body among them), and boxes over the
// hills about the ground's height: the columns never say that a box holds no ground for wheels
// where the broad phase finds some.
TEST_F(MeshEdgeTest, TheColumnsFindGroundForWheelsWhereverTheBroadPhaseDoes) {
  Entity& zone = w_.GetScene().CreateEntity("Zone");
  zone.GetTransform().localPosition = {0, 3, 0};
  zone.AddComponent<BoxCollider>(BoxColliderDesc{.size = {30, 6, 30}, .isTrigger = true});
  Entity& crate = w_.GetScene().CreateEntity("Crate");
  crate.GetTransform().localPosition = {60, 1.5f, -30};
  crate.AddComponent<BoxCollider>();
  crate.AddComponent<RigidBody>(RigidBodyDesc{.mass = 1.0f});
  w_.Steps(150);
  physics_internal::WorldImpl& impl = w_.Physics().Impl();
  const btCollisionObject* crateObject = impl.bodies.at(0)->object.get();
  std::vector<std::pair<btVector3, btVector3>> boxes;
  std::uniform_int_distribution<int> mode(0, 4);
  for (const auto* list : {&impl.standalones, &impl.bodies}) {
    for (const auto& record : *list) {
      const btDbvtVolume& bounds =
          physics_internal::BroadphaseRay::Box(*record->object->getBroadphaseHandle());
      for (int k = 0; k < 200; ++k) {
        const float size = k % 3 == 0 ? 0.02f : k % 3 == 1 ? 1.0f : 6.0f;
        btVector3 lo, hi;
        for (int i = 0; i < 3; ++i) {
          const float m = bounds.Mins()[i], M = bounds.Maxs()[i];
          switch (mode(random_)) {
            case 0:
              lo[i] = m - size, hi[i] = m;
              break;  // touching either face
            case 1:
              lo[i] = M, hi[i] = M + size;
              break;
            case 2:
              lo[i] = m - size, hi[i] = std::nextafter(m, -INFINITY);
              break;  // just short of it
            case 3:
              lo[i] = std::nextafter(M, INFINITY), hi[i] = M + size;
              break;
            default:
              lo[i] = glm::mix(m, M, unit_(random_)) - size, hi[i] = lo[i] + size;
              break;
          }
        }
        boxes.emplace_back(lo, hi);
      }
    }
  }
  std::uniform_real_distribution<float> above(-0.5f, 1.0f), across(0.01f, 3.0f);
  ForEachEdgePoint([&](const glm::vec3& point) {
    const btVector3 lo(point.x - across(random_), point.y + above(random_), point.z - across(random_));
    boxes.emplace_back(lo, lo + btVector3(across(random_), 1.5f, across(random_)));
  });
  int found = 0, none = 0;
  for (std::size_t b = 0; b < boxes.size(); ++b) {
    const auto& [lo, hi] = boxes[b];
    const btCollisionObject* self = b % 2 ? crateObject : nullptr;
    const bool broadPhase = impl.GatherWheelGround(self, lo, hi);
    const bool columns = impl.GroundMayBeIn(self, lo, hi);
    ASSERT_TRUE(columns || !broadPhase) << lo.x() << "," << lo.y() << "," << lo.z() << " to " << hi.x() << ","
                                        << hi.y() << "," << hi.z() << (self ? " for the crate" : "");
    found += broadPhase;
    none += !columns;
  }
  EXPECT_GT(found, 1000);
  EXPECT_GT(none, 1000);
}

}  // namespace
}  // namespace sky::test
