#pragma once
// Triangle mesh data on the CPU. Game code builds or loads meshes and shares them between
// renderers with std::shared_ptr; the renderer uploads a mesh the first time it draws it and
// again whenever its version changes. Headless runs never upload anything.
//
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of the surface.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace sky {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
  float Radius() const { return glm::length(Extents()); }
};

class Mesh;

// A coarser stand-in for a mesh, drawn while the mesh covers fewer than `belowPixels` pixels of
// screen height (far away things need far fewer triangles).
struct MeshLod {
  float belowPixels = 0.0f;
  std::shared_ptr<Mesh> mesh;
};

class Mesh {
public:
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;      // one per position; empty: computed by RecalculateNormals
  std::vector<glm::vec2> uvs;          // one per position, or empty
  std::vector<glm::vec4> colors;       // one per position, or empty (white)
  std::vector<std::uint32_t> indices;  // three per triangle
  std::vector<MeshLod> lods;           // coarser versions, largest belowPixels first; may be empty
  // Set on a large static mesh whose arrays can be made again: once uploaded, its arrays are
  // dropped (the GPU copy and the bounds stay), and this remakes them should another renderer
  // need them. A large world then costs its memory once, on the GPU side.
  std::function<void(Mesh&)> remakeArrays;

  std::size_t VertexCount() const { return positions.size(); }
  std::size_t TriangleCount() const { return indices.size() / 3; }
  const Bounds& GetBounds() const { return bounds_; }
  // Bumped by MarkChanged; the renderer re-uploads when it differs from its copy.
  std::uint64_t Version() const { return version_; }

  // Call after editing the arrays: recomputes the bounds and asks for a re-upload.
  void MarkChanged();
  // Call after editing only `indices` (reordering them, say): the bounds, which cover every
  // vertex, stay, and only a re-upload is asked for.
  void MarkIndicesChanged() { ++version_; }
  // Frees the arrays, keeping the bounds and version (only with remakeArrays set).
  void DropArrays();
  // Fills the dropped arrays again through remakeArrays.
  void RemakeArrays();
  bool ArraysDropped() const { return dropped_; }
  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  // Appends another mesh transformed by `matrix` (normals by its inverse transpose); the bounds
  // grow by the new points and the version changes, as after MarkChanged.
  void Append(const Mesh& other, const glm::mat4& matrix = glm::mat4(1.0f),
              const glm::vec4& color = glm::vec4(1.0f));
  // Empty string when the arrays are consistent, else what is wrong (for loaders and asserts).
  std::string Validate() const;
  // The version to draw at `pixelsTall` pixels of screen height: this mesh or one of its lods.
  const std::shared_ptr<Mesh>& ForScreenSize(const std::shared_ptr<Mesh>& self, float pixelsTall) const;

private:
  Bounds bounds_;
  std::uint64_t version_ = 1;
  bool dropped_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace sky
