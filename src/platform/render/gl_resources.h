#pragma once
// GPU copies of meshes and textures, made on first use and refreshed when the CPU side's version
// changes. Keyed by the CPU object; a copy whose source has been freed is dropped by
// CollectGarbage. GL context required.

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace sky {

struct GpuVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  std::uint32_t color;  // RGBA8
};

// Per-instance data of the surface programs (attribute locations 4..10).
struct GpuInstance {
  glm::mat4 model;
  glm::vec3 normal0, normal1, normal2;  // columns of the normal matrix
};

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  std::uint64_t version = 0;
  std::weak_ptr<Mesh> source;
};

class GpuResources {
public:
  GpuResources();
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  // The mesh's GPU copy, uploaded or refreshed as needed; null for an empty or invalid mesh
  // (logged once per mesh).
  const GpuMesh* Mesh(const MeshPtr& mesh);
  // Points the bound VAO's instance attributes at `byteOffset` in the instance buffer.
  void BindInstances(std::size_t byteOffset) const;
  GLuint InstanceBuffer() const { return instanceBuffer_; }

  // The texture's GL name; white for null. `textureLimit` drops that many mip levels (0 full size).
  GLuint Texture(const TexturePtr& texture, int textureLimit = 0);
  GLuint White() const { return white_; }
  GLuint FlatNormal() const { return flatNormal_; }
  std::size_t MeshCount() const { return meshes_.size(); }
  std::size_t TextureCount() const { return textures_.size(); }

  // Frees GPU copies whose sources are gone.
  void CollectGarbage();

private:
  struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int baseLevel = 0;
    int levels = 1;
    std::weak_ptr<sky::Texture> source;
  };
  void Upload(GpuMesh& gpu, const sky::Mesh& mesh);
  void Upload(GpuTexture& gpu, sky::Texture& texture);

  std::unordered_map<const sky::Mesh*, GpuMesh> meshes_;
  std::unordered_map<const sky::Texture*, GpuTexture> textures_;
  std::unordered_map<const sky::Mesh*, bool> reportedInvalid_;
  GLuint instanceBuffer_ = 0;
  GLuint white_ = 0;
  GLuint flatNormal_ = 0;
};

// RGBA in 0..1 packed as GL's RGBA8 vertex colour.
std::uint32_t PackColor(const glm::vec4& color);

}  // namespace sky
