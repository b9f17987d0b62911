/*
 * Builds each shape by appending vertices to a local Mesh and then joining them by index, so a
 * vertex must be added before the triangles that use it. Callers list corners in whatever order is
 * handy: AddTriangle settles the winding from the normals and drops collapsed triangles. For round
 * shapes a Detail function builds one level, and the public function hands it to WithLods, which
 * runs the same function again with smaller counts. Box and Plane have a single level. Nothing is
 * shared between calls, and Finish moves the result into a shared pointer.
 */
#include "platform/render/mesh_primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace sky::primitives {
namespace {

constexpr float kTau = glm::two_pi<float>();

// The angle of step i of n around a circle; the last step is exactly the first, so seams close.
float Around(int i, int n) { return i >= n ? 0.0f : kTau * static_cast<float>(i) / static_cast<float>(n); }

// Normalises the normal, so callers may pass one of any length but zero, as the cone does. The
// three arrays grow together, which lets one index serve them all.
std::uint32_t AddVertex(Mesh& mesh, const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(glm::normalize(normal));
  mesh.uvs.push_back(uv);
  return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Adds the triangle wound so that its face agrees with its vertex normals; drops slivers
// (the collapsed quads at a sphere's poles).
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const glm::vec3& pa = mesh.positions[a];
  // The cross product is twice the triangle's area long, and the test below squares that: 1e-14
  // means a length of 1e-7. The limit is absolute, in mesh units, and not relative to the mesh's
  // size.
  const glm::vec3 face = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
  if (glm::dot(face, face) < 1e-14f) return;
  // Only the sign of the dot product matters, so the sum does as well as an average.
  const glm::vec3 normalSum = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
  if (glm::dot(face, normalSum) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Corners must follow the quad's outline, in either direction, since both triangles share the
// diagonal a-c. At a sphere's pole two neighbouring corners coincide, so one triangle is dropped
// and the other closes the gap.
void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(mesh, a, b, c);
  AddTriangle(mesh, a, c, d);
}

// A disc of `segments` around y at height y facing `up` (+1) or down (-1).
void AddCap(Mesh& mesh, float radius, float y, int segments, float up) {
  // The cap has its own vertices instead of reusing the side's rim: its normals point along y,
  // which keeps the edge hard.
  const std::uint32_t centre = AddVertex(mesh, {0.0f, y, 0.0f}, {0.0f, up, 0.0f}, {0.5f, 0.5f});
  // Not read until the second rim vertex, when it holds the first one's index.
  std::uint32_t previous = 0;
  for (int i = 0; i <= segments; ++i) {
    const float angle = Around(i, segments);
    const float x = std::cos(angle), z = std::sin(angle);
    const std::uint32_t v =
        AddVertex(mesh, {x * radius, y, z * radius}, {0.0f, up, 0.0f}, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
    if (i > 0) AddTriangle(mesh, centre, previous, v);
    previous = v;
  }
}

// Consumes the caller's mesh, so it has to be the last step, after all vertices and indices are
// in.
MeshPtr Finish(Mesh&& mesh, const char* name) {
  mesh.name = name;
  mesh.MarkChanged();
  return std::make_shared<Mesh>(std::move(mesh));
}

// Stand-ins at half and a quarter of the detail, for under 80 and 24 pixels on screen. `coarsen`
// divides a description's counts; a stand-in no coarser than the mesh is left out.
template <typename Desc, typename Make, typename Coarsen>
MeshPtr WithLods(MeshPtr mesh, const Desc& desc, Make make, Coarsen coarsen) {
  struct Step {
    float belowPixels;
    int divisor;
  };
  for (const Step step : {Step{80.0f, 2}, Step{24.0f, 4}}) {
    const Desc coarse = coarsen(desc, step.divisor);
    const MeshPtr stand = make(coarse);
    const std::size_t last =
        mesh->lods.empty() ? mesh->TriangleCount() : mesh->lods.back().mesh->TriangleCount();
    if (stand->TriangleCount() < last) mesh->lods.push_back({step.belowPixels, stand});
  }
  return mesh;
}

// Rounds down before applying the minimum, so the result can exceed `count`: Fewer(3, 2, 6) is 6.
int Fewer(int count, int divisor, int least) { return std::max(count / divisor, least); }

}  // namespace

// Uses 24 vertices, four per face, because the faces meeting at a corner need different normals
// and texture coordinates.
MeshPtr Box(const glm::vec3& size) {
  Mesh mesh;
  const glm::vec3 half = size * 0.5f;
  struct Face {
    glm::vec3 normal, u, v;  // cross(u, v) == normal
  };
  const Face faces[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  for (const Face& f : faces) {
    // Componentwise products scale the unit axes to the box. For size (2, 1, 4) the +x face gets
    // centre (1, 0, 0), u (0, 0.5, 0) and v (0, 0, 2).
    const glm::vec3 centre = f.normal * half, u = f.u * half, v = f.v * half;
    const std::uint32_t a = AddVertex(mesh, centre - u - v, f.normal, {0, 0});
    const std::uint32_t b = AddVertex(mesh, centre + u - v, f.normal, {1, 0});
    const std::uint32_t c = AddVertex(mesh, centre + u + v, f.normal, {1, 1});
    const std::uint32_t d = AddVertex(mesh, centre - u + v, f.normal, {0, 1});
    AddQuad(mesh, a, b, c, d);
  }
  return Finish(std::move(mesh), "Box");
}

static MeshPtr SphereDetail(const SphereDesc& desc) {
  Mesh mesh;
  // Smaller counts would enclose no volume, and zero would divide by zero below.
  const int segments = std::max(desc.segments, 3), rings = std::max(desc.rings, 2);
  for (int ring = 0; ring <= rings; ++ring) {
    const float theta = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    // Exact poles: rounding there would leave slivers instead of collapsed quads.
    const bool pole = ring == 0 || ring == rings;
    const float sinTheta = pole ? 0.0f : std::sin(theta);
    const float cosTheta = ring == 0 ? 1.0f : ring == rings ? -1.0f : std::cos(theta);
    // One column more than there are segments: the last repeats the first one's positions with u =
    // 1 instead of 0, so the texture does not run backwards across the closing quad.
    for (int seg = 0; seg <= segments; ++seg) {
      const float phi = Around(seg, segments);
      const glm::vec3 n(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
      AddVertex(mesh, n * desc.radius, n,
                {static_cast<float>(seg) / static_cast<float>(segments),
                 1.0f - static_cast<float>(ring) / static_cast<float>(rings)});
    }
  }
  // Vertices per ring, with the repeated column. For 20 segments it is 21, so the quad at ring 1,
  // segment 2 starts at 23 and joins 23, 24, 45 and 44.
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int ring = 0; ring < rings; ++ring) {
    for (int seg = 0; seg < segments; ++seg) {
      const std::uint32_t a = static_cast<std::uint32_t>(ring) * row + static_cast<std::uint32_t>(seg);
      AddQuad(mesh, a, a + 1, a + 1 + row, a + row);
    }
  }
  return Finish(std::move(mesh), "Sphere");
}

MeshPtr Sphere(const SphereDesc& desc) {
  return WithLods(SphereDetail(desc), desc, SphereDetail, [](SphereDesc d, int by) {
    d.segments = Fewer(d.segments, by, 6);
    d.rings = Fewer(d.rings, by, 4);
    return d;
  });
}

static MeshPtr CylinderDetail(const CylinderDesc& desc) {
  Mesh mesh;
  const int segments = std::max(desc.segments, 3);
  const float half = desc.height * 0.5f;
  // Each step adds a bottom and a top vertex, so step i owns indices 2i and 2i + 1. The quads
  // below count on this, so the side has to come before the caps.
  for (int i = 0; i <= segments; ++i) {
    const float angle = Around(i, segments);
    const glm::vec3 n(std::cos(angle), 0.0f, std::sin(angle));
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    AddVertex(mesh, n * desc.radius + glm::vec3(0, -half, 0), n, {u, 0.0f});
    AddVertex(mesh, n * desc.radius + glm::vec3(0, half, 0), n, {u, 1.0f});
  }
  for (int i = 0; i < segments; ++i) {
    const auto a = static_cast<std::uint32_t>(i * 2);
    AddQuad(mesh, a, a + 2, a + 3, a + 1);
  }
  AddCap(mesh, desc.radius, half, segments, 1.0f);
  AddCap(mesh, desc.radius, -half, segments, -1.0f);
  return Finish(std::move(mesh), "Cylinder");
}

MeshPtr Cylinder(const CylinderDesc& desc) {
  return WithLods(CylinderDetail(desc), desc, CylinderDetail, [](CylinderDesc d, int by) {
    d.segments = Fewer(d.segments, by, 6);
    return d;
  });
}

static MeshPtr ConeDetail(const ConeDesc& desc) {
  Mesh mesh;
  const int segments = std::max(desc.segments, 3);
  const float half = desc.height * 0.5f;
  // The side's normal leans up by the slope: (cos a · h, r, sin a · h), normalised.
  for (int i = 0; i <= segments; ++i) {
    const float angle = Around(i, segments);
    // The tip has no single normal, so each segment gets its own tip vertex, whose normal points
    // along the middle of that segment.
    const float mid = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    const glm::vec3 rim(std::cos(angle), 0.0f, std::sin(angle));
    // Perpendicular to the slope: with radius 0.5 and height 1, the normal at angle 0 is (1, 0.5,
    // 0) and the line from rim to tip is (-0.5, 1, 0), whose dot product is 0. AddVertex brings it
    // to unit length.
    const glm::vec3 n(rim.x * desc.height, desc.radius, rim.z * desc.height);
    const glm::vec3 tipNormal(std::cos(mid) * desc.height, desc.radius, std::sin(mid) * desc.height);
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    AddVertex(mesh, rim * desc.radius + glm::vec3(0, -half, 0), n, {u, 0.0f});
    AddVertex(mesh, {0.0f, half, 0.0f}, tipNormal, {u + 0.5f / static_cast<float>(segments), 1.0f});
  }
  for (int i = 0; i < segments; ++i) {
    const auto a = static_cast<std::uint32_t>(i * 2);
    // This rim vertex, the next one, and this segment's own tip.
    AddTriangle(mesh, a, a + 2, a + 1);
  }
  AddCap(mesh, desc.radius, -half, segments, -1.0f);
  return Finish(std::move(mesh), "Cone");
}

MeshPtr Cone(const ConeDesc& desc) {
  return WithLods(ConeDetail(desc), desc, ConeDetail, [](ConeDesc d, int by) {
    d.segments = Fewer(d.segments, by, 6);
    return d;
  });
}

static MeshPtr TorusDetail(const TorusDesc& desc) {
  Mesh mesh;
  const int segments = std::max(desc.segments, 3), sides = std::max(desc.sides, 3);
  for (int i = 0; i <= segments; ++i) {
    const float a = Around(i, segments);
    const glm::vec3 ring(std::cos(a), 0.0f, std::sin(a));
    for (int j = 0; j <= sides; ++j) {
      const float b = Around(j, sides);
      // Unit length already, as `ring` is a unit vector at right angles to y. At b = 0 it points
      // away from the axis.
      const glm::vec3 n = ring * std::cos(b) + glm::vec3(0, std::sin(b), 0);
      AddVertex(mesh, ring * desc.majorRadius + n * desc.minorRadius, n,
                {static_cast<float>(i) / static_cast<float>(segments),
                 static_cast<float>(j) / static_cast<float>(sides)});
    }
  }
  // The inner loop runs around the tube, so a row is sides + 1 long here, and stepping by a row
  // moves around y.
  const auto row = static_cast<std::uint32_t>(sides + 1);
  for (int i = 0; i < segments; ++i) {
    for (int j = 0; j < sides; ++j) {
      const std::uint32_t a = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
      AddQuad(mesh, a, a + row, a + row + 1, a + 1);
    }
  }
  return Finish(std::move(mesh), "Torus");
}

MeshPtr Torus(const TorusDesc& desc) {
  return WithLods(TorusDetail(desc), desc, TorusDetail, [](TorusDesc d, int by) {
    d.segments = Fewer(d.segments, by, 6);
    d.sides = Fewer(d.sides, by, 4);
    return d;
  });
}

MeshPtr Plane(const PlaneDesc& desc) {
  Mesh mesh;
  // At least one quad each way, which also keeps the divisions below from dividing by zero.
  const int nx = std::max(desc.subdivisionsX, 1), nz = std::max(desc.subdivisionsZ, 1);
  for (int z = 0; z <= nz; ++z) {
    for (int x = 0; x <= nx; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(nx),
                  v = static_cast<float>(z) / static_cast<float>(nz);
      // Subtracting 0.5 centres the plane: a width of 10 without subdivisions puts vertices at x =
      // -5 and 5.
      AddVertex(mesh, {(u - 0.5f) * desc.width, 0.0f, (v - 0.5f) * desc.depth}, {0, 1, 0}, {u, v});
    }
  }
  const auto row = static_cast<std::uint32_t>(nx + 1);
  for (int z = 0; z < nz; ++z) {
    for (int x = 0; x < nx; ++x) {
      const std::uint32_t a = static_cast<std::uint32_t>(z) * row + static_cast<std::uint32_t>(x);
      AddQuad(mesh, a, a + 1, a + 1 + row, a + row);
    }
  }
  return Finish(std::move(mesh), "Plane");
}

}  // namespace sky::primitives
