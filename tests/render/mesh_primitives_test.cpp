// Every procedural mesh must be drawable from outside with back faces culled: consistent indices,
// unit normals pointing out, faces wound outwards, and (for solids) no holes.

#include "platform/render/mesh_primitives.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <tuple>

namespace sky {
namespace {

// A table pairs each shape's generator with a way to find a point behind any of its faces, and one
// test runs the same checks over the full mesh and its coarser versions. Winding is judged from
// the triangles' own geometry, and holes by counting the faces at each edge. The remaining tests
// cover the choice of coarser version by screen size, the sizes of the shapes, and appending
// meshes under a transform, including its effect on colours, bounds and version.
struct PrimitiveCase {
  std::string name;
  std::function<MeshPtr()> make;
  // False for a sheet such as the plane, whose border edges have one face each; the edge count is
  // then skipped.
  bool closed;
  // The point a face's outward direction is measured from (torus: nearest point of the ring).
  std::function<glm::vec3(const glm::vec3&)> inside;
};

// Enough for shapes centred on the origin whose faces all look away from it.
glm::vec3 Origin(const glm::vec3&) { return glm::vec3(0.0f); }

std::vector<PrimitiveCase> Cases() {
  return {
      {"box",
       [] {
         return primitives::Box({2.0f, 1.0f, 3.0f});
       },
       true, Origin},
      {"sphere", [] { return primitives::Sphere({.radius = 1.5f, .segments = 12, .rings = 8}); }, true,
       Origin},
      {"cylinder", [] { return primitives::Cylinder({.radius = 0.5f, .height = 3.0f, .segments = 10}); },
       true, Origin},
      {"cone", [] { return primitives::Cone({.radius = 1.0f, .height = 2.0f, .segments = 10}); }, true,
       [](const glm::vec3&) { return glm::vec3(0.0f, -0.5f, 0.0f); }},
      {"torus",
       [] {
         return primitives::Torus({.majorRadius = 2.0f, .minorRadius = 0.5f, .segments = 16, .sides = 8});
       },
       true,
       [](const glm::vec3& p) {
         // The origin lies in the hole, so faces on the inner side would seem to point inwards
         // from there. The point is flattened and moved to radius 2, the major radius above: (2.5,
         // 0, 0) gives (2, 0, 0). The length test keeps a point on the axis from being normalised
         // as a zero vector.
         const glm::vec3 flat(p.x, 0.0f, p.z);
         return glm::length(flat) > 1e-6f ? glm::normalize(flat) * 2.0f : glm::vec3(0.0f);
       }},
      {"plane",
       [] {
         return primitives::Plane({.width = 4.0f, .depth = 2.0f, .subdivisionsX = 3, .subdivisionsZ = 2});
       },
       false, [](const glm::vec3& p) { return glm::vec3(p.x, -1.0f, p.z); }},
  };
}

TEST(MeshPrimitives, AreConsistentFacingOutwardAndClosedAtEveryDetail) {
  for (const PrimitiveCase& c : Cases()) {
    const MeshPtr full = c.make();
    ASSERT_TRUE(full);
    // The full mesh goes first, so each coarser one is compared with the version just before it
    // and then gets the same checks.
    std::vector<MeshPtr> versions{full};
    for (const MeshLod& lod : full->lods) {
      EXPECT_LT(lod.mesh->TriangleCount(), versions.back()->TriangleCount())
          << c.name << ": coarser as it shrinks";
      EXPECT_TRUE(glm::all(glm::lessThanEqual(lod.mesh->GetBounds().max, full->GetBounds().max + 1e-5f)))
          << c.name;
      EXPECT_GT(lod.mesh->GetBounds().Radius(), full->GetBounds().Radius() * 0.8f)
          << c.name << ": about the same size";
      versions.push_back(lod.mesh);
    }
    for (std::size_t v = 0; v < versions.size(); ++v) {
      SCOPED_TRACE(c.name + " detail " + std::to_string(v));
      const MeshPtr mesh = versions[v];
      EXPECT_EQ(mesh->Validate(), "");
      ASSERT_GT(mesh->TriangleCount(), 0u);
      EXPECT_EQ(mesh->uvs.size(), mesh->positions.size());
      for (const glm::vec3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);

      int inward = 0;
      for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const glm::vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                        d = mesh->positions[mesh->indices[i + 2]];
        const glm::vec3 centroid = (a + b + d) / 3.0f;
        // The cross product follows the winding and must point away from the inside point. A
        // triangle without area gives 0 and is counted as inward too.
        if (glm::dot(glm::cross(b - a, d - a), centroid - c.inside(centroid)) <= 0.0f) ++inward;
      }
      EXPECT_EQ(inward, 0) << "faces wound inwards";

      if (c.closed) {
        // Weld by position (seams and caps repeat vertices): every edge must border exactly two faces.
        std::map<std::tuple<long, long, long>, int> ids;
        // Gives corners at the same place one number, comparing positions rounded to thousandths:
        // (0.5, 1, 0) becomes (500, 1000, 0). A new position gets the next free number, a known
        // one keeps its own.
        auto id = [&](std::uint32_t index) {
          const glm::vec3 p = mesh->positions[index] * 1000.0f;
          return ids
              .try_emplace({std::lround(p.x), std::lround(p.y), std::lround(p.z)},
                           static_cast<int>(ids.size()))
              .first->second;
        };
        std::map<std::pair<int, int>, int> edges;
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
          const int v[3] = {id(mesh->indices[i]), id(mesh->indices[i + 1]), id(mesh->indices[i + 2])};
          for (int k = 0; k < 3; ++k) {
            const int from = v[k], to = v[(k + 1) % 3];
            // The smaller number goes first, so both directions of an edge add to one entry. An
            // edge whose ends weld together has no length and is left out.
            if (from != to) ++edges[{std::min(from, to), std::max(from, to)}];
          }
        }
        int open = 0;
        // A count of 1 is the rim of a hole; 3 or more means faces meeting where a solid's surface
        // cannot.
        for (const auto& [edge, count] : edges) open += count != 2 ? 1 : 0;
        EXPECT_EQ(open, 0) << "edges not shared by two faces";
      }
    }
  }
}

// The mesh is passed to its own call as a shared pointer, and the results are compared as
// pointers: a large size must return the very same mesh, not a copy. A box has no coarser
// versions.
TEST(MeshLods, PickTheCoarsestStandInForTheScreenSize) {
  const MeshPtr sphere = primitives::Sphere();
  ASSERT_EQ(sphere->lods.size(), 2u);
  EXPECT_EQ(sphere->ForScreenSize(sphere, 500.0f), sphere);
  EXPECT_EQ(sphere->ForScreenSize(sphere, 50.0f), sphere->lods[0].mesh);
  EXPECT_EQ(sphere->ForScreenSize(sphere, 10.0f), sphere->lods[1].mesh);
  EXPECT_TRUE(primitives::Box()->lods.empty());
}

// Shapes are centred on the origin, so each bound is half the requested size: a box 4 high spans y
// from -2 to 2, and so does a cone of height 2 from -1 to 1.
TEST(MeshPrimitives, BoundsMatchTheRequestedSize) {
  const MeshPtr box = primitives::Box({2.0f, 4.0f, 6.0f});
  EXPECT_EQ(box->GetBounds().min, glm::vec3(-1.0f, -2.0f, -3.0f));
  EXPECT_EQ(box->GetBounds().max, glm::vec3(1.0f, 2.0f, 3.0f));
  const MeshPtr cone = primitives::Cone({.radius = 1.0f, .height = 2.0f});
  EXPECT_FLOAT_EQ(cone->GetBounds().max.y, 1.0f);
  EXPECT_FLOAT_EQ(cone->GetBounds().min.y, -1.0f);
}

TEST(MeshAppend, KeepsFacesOutwardUnderAMirroringMatrix) {
  Mesh combined;
  // Negating x alone turns the triangles' winding round, so the append has to reverse their corner
  // order to keep them facing outwards.
  combined.Append(*primitives::Box(), glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)));
  combined.Append(*primitives::Box(), glm::translate(glm::mat4(1.0f), glm::vec3(5.0f, 0.0f, 0.0f)),
                  {1, 0, 0, 1});
  EXPECT_EQ(combined.Validate(), "");
  // The first box was appended without a colour, yet its vertices need entries once the second
  // brings one; they must be white.
  EXPECT_EQ(combined.colors.size(), combined.positions.size());
  for (std::size_t i = 0; i < combined.indices.size(); i += 3) {
    const glm::vec3 a = combined.positions[combined.indices[i]],
                    b = combined.positions[combined.indices[i + 1]],
                    d = combined.positions[combined.indices[i + 2]];
    const glm::vec3 centroid = (a + b + d) / 3.0f;
    // The boxes are one unit wide around x = 0 and x = 5, so 2.5 separates their faces.
    const glm::vec3 centre = centroid.x > 2.5f ? glm::vec3(5, 0, 0) : glm::vec3(0.0f);
    EXPECT_GT(glm::dot(glm::cross(b - a, d - a), centroid - centre), 0.0f);
  }
  EXPECT_EQ(combined.colors.front(), glm::vec4(1.0f));
  EXPECT_EQ(combined.colors.back(), glm::vec4(1, 0, 0, 1));
  // Bounds of both boxes, as a full rescan finds them; the version says the mesh changed.
  const std::uint64_t version = combined.Version();
  combined.Append(*primitives::Box(), glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -3.0f, 0.0f)));
  EXPECT_GT(combined.Version(), version);
  // Taken before the rescan, to compare the bounds kept up by appending with those computed
  // afresh.
  const Bounds appended = combined.GetBounds();
  combined.MarkChanged();
  EXPECT_EQ(appended.min, combined.GetBounds().min);
  EXPECT_EQ(appended.max, combined.GetBounds().max);
  // The third box, centred at y = -3, lowers the minimum to -3.5; the second, at x = 5, sets the
  // maximum x to 5.5.
  EXPECT_EQ(appended.min, glm::vec3(-0.5f, -3.5f, -0.5f));
  EXPECT_EQ(appended.max, glm::vec3(5.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace sky
