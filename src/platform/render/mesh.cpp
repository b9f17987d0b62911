/*
 * Keeps a mesh's arrays, bounds and version in step. Edits to the public arrays become visible to
 * the renderer through MarkChanged, while Append updates bounds and version itself.
 * RecalculateNormals touches neither, so MarkChanged still has to follow it. DropArrays and
 * RemakeArrays release and refill the arrays around an upload without changing the version.
 */
#include "platform/render/mesh.h"

#include <fmt/format.h>

#include <algorithm>

namespace sky {

void Mesh::DropArrays() {
  // Without a way to remake them, the arrays are the sole CPU copy and must stay.
  if (!remakeArrays) return;
  // Swapped with empty ones: assigning `{}` would keep the capacity, and the memory with it.
  std::vector<glm::vec3>().swap(positions);
  std::vector<glm::vec3>().swap(normals);
  std::vector<glm::vec2>().swap(uvs);
  std::vector<glm::vec4>().swap(colors);
  std::vector<std::uint32_t>().swap(indices);
  dropped_ = true;
}

void Mesh::RemakeArrays() {
  if (!dropped_ || !remakeArrays) return;
  remakeArrays(*this);  // the same data: bounds and version stay
  // Cleared after the callback, so if that throws, the mesh still counts as dropped and a later
  // call tries again.
  dropped_ = false;
}

// The arrays must be present: on a dropped mesh positions is empty, and the kept bounds would be
// reset to zero.
void Mesh::MarkChanged() {
  if (positions.empty()) {
    bounds_ = {};
  } else {
    bounds_.min = bounds_.max = positions.front();
    for (const glm::vec3& p : positions) {
      bounds_.min = glm::min(bounds_.min, p);
      bounds_.max = glm::max(bounds_.max, p);
    }
  }
  ++version_;
}

// Sums each triangle's cross product into its three corners, then normalizes, so a triangle of
// area 6 adds a vector of length 12 and outweighs one of area 1, which adds 2. Indices must be in
// range, as Validate checks. Vertices with no triangle, or only degenerate ones, point up.
void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const glm::vec3& a = positions[indices[i]];
    const glm::vec3& b = positions[indices[i + 1]];
    const glm::vec3& c = positions[indices[i + 2]];
    const glm::vec3 weighted = glm::cross(b - a, c - a);  // length is twice the area
    for (int k = 0; k < 3; ++k) normals[indices[i + k]] += weighted;
  }
  for (glm::vec3& n : normals) {
    const float length = glm::length(n);
    n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
}

// `other` must be a different mesh, because its positions are read while this mesh's grow. Its
// lods are not carried over.
void Mesh::Append(const Mesh& other, const glm::mat4& matrix, const glm::vec4& color) {
  // Taken before anything is added: with 8 vertices here, index 2 of `other` becomes 10.
  const auto base = static_cast<std::uint32_t>(positions.size());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  // Keep optional arrays aligned with positions when either side has them.
  const bool wantUvs = !uvs.empty() || !other.uvs.empty();
  // A tint other than white needs a colour array even when neither mesh has one; earlier vertices
  // are then padded with white.
  const bool wantColors = !colors.empty() || !other.colors.empty() || color != glm::vec4(1.0f);
  if (wantUvs) uvs.resize(positions.size(), glm::vec2(0.0f));
  if (wantColors) colors.resize(positions.size(), glm::vec4(1.0f));
  if (normals.size() != positions.size()) normals.resize(positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));

  for (std::size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(glm::vec3(matrix * glm::vec4(other.positions[i], 1.0f)));
    const glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 transformed = normalMatrix * n;
    const float length = glm::length(transformed);
    normals.push_back(length > 1e-12f ? transformed / length : n);
    if (wantUvs) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
    if (wantColors) colors.push_back((i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f)) * color);
  }
  // A mirroring matrix flips the winding; swap two corners to keep faces pointing out.
  const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0.0f;
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[i + (mirrored ? 2 : 1)]);
    indices.push_back(base + other.indices[i + (mirrored ? 1 : 2)]);
  }
  // Grow the bounds by the new points only: meshes baked from hundreds of parts would otherwise
  // rescan every earlier point on each append.
  for (std::size_t i = base; i < positions.size(); ++i) {
    // Reached when this mesh had no points. The default bounds sit at the origin and would
    // otherwise be included in the result.
    if (i == 0) bounds_.min = bounds_.max = positions[0];
    bounds_.min = glm::min(bounds_.min, positions[i]);
    bounds_.max = glm::max(bounds_.max, positions[i]);
  }
  ++version_;
}

// The last match wins, which is why lods must run from largest belowPixels to smallest. With
// limits 200 and 50, 120 pixels picks the first lod, 30 the second, and exactly 200 stays with
// `self`. The result refers to `self` or to an entry of lods, so it must not outlive either.
const std::shared_ptr<Mesh>& Mesh::ForScreenSize(const std::shared_ptr<Mesh>& self, float pixelsTall) const {
  const std::shared_ptr<Mesh>* chosen = &self;
  for (const MeshLod& lod : lods) {
    if (lod.mesh && pixelsTall < lod.belowPixels) chosen = &lod.mesh;
  }
  return *chosen;
}

// Reports the first problem found. Optional arrays may be empty but not of a different length, and
// a mesh with no data at all passes.
std::string Mesh::Validate() const {
  if (indices.size() % 3 != 0)
    return fmt::format("{} indices is not a whole number of triangles", indices.size());
  if (!normals.empty() && normals.size() != positions.size()) {
    return fmt::format("{} normals for {} positions", normals.size(), positions.size());
  }
  if (!uvs.empty() && uvs.size() != positions.size())
    return fmt::format("{} uvs for {} positions", uvs.size(), positions.size());
  if (!colors.empty() && colors.size() != positions.size()) {
    return fmt::format("{} colours for {} positions", colors.size(), positions.size());
  }
  for (std::uint32_t index : indices) {
    if (index >= positions.size())
      return fmt::format("index {} past the {} positions", index, positions.size());
  }
  return {};
}

}  // namespace sky
