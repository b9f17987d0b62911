/*
 * Keeps GPU copies of meshes and textures and uploads them when they are first asked for or their
 * version changes. Entries are keyed by the object's address and hold a weak pointer, so the cache
 * keeps no mesh or texture alive; CollectGarbage deletes the GL objects of those that are gone.
 * The meshes' vertex arrays take their per-instance attributes from one shared instanceBuffer_,
 * and BindInstances points them at the part of it that a batch needs.
 */
#include "platform/render/gl_resources.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace sky {
namespace {

GLuint MakeSolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  const std::uint8_t pixel[4] = {r, g, b, a};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would be
  // incomplete under it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

// Uploads levels 1.. of the bound RGBA8 texture, each averaging 2x2 texels of the one above (an
// odd edge repeats its last texel). The driver's glGenerateMipmap builds a blit shader on a
// software rasterizer: about 150 ms for the first texture of a run, before the first menu frame.
void UploadMipLevels(const std::uint8_t* pixels, int width, int height) {
  std::vector<std::uint8_t> above, below;
  const std::uint8_t* source = pixels;
  // Each side halves, rounding down but never below 1, until both are 1: a 5x2 image yields levels
  // of 2x1 and 1x1.
  for (int level = 1; width > 1 || height > 1; ++level) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    below.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
      // The clamp matters once a side has shrunk to 1: at height 1 both rows are 0, so the row is
      // averaged with itself instead of reading past the end.
      const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
      for (int x = 0; x < w; ++x) {
        const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
        const auto at = [&](int px, int py) {
          return source + (static_cast<std::size_t>(py) * width + px) * 4;
        };
        const std::uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
        std::uint8_t* out = &below[(static_cast<std::size_t>(y) * w + x) * 4];
        // Adding 2 rounds to nearest: 0, 0, 1, 1 gives 4 / 4 = 1, where plain division would give
        // 0 and darken the image level by level.
        for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
      }
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
    // The level just made becomes the source of the next one, and the older buffer is reused for
    // output. The source pointer has to be taken again after the swap; on the first pass it was
    // the caller's pixels.
    std::swap(above, below);
    source = above.data();
    width = w;
    height = h;
  }
}

}  // namespace

std::uint32_t PackColor(const glm::vec4& color) {
  // Adding 0.5 makes the cast below round to nearest: 0.5 becomes 127.5, then 128. Clamping first
  // keeps each channel within its 8 bits.
  const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
  return static_cast<std::uint32_t>(c.r) | (static_cast<std::uint32_t>(c.g) << 8) |
         (static_cast<std::uint32_t>(c.b) << 16) | (static_cast<std::uint32_t>(c.a) << 24);
}

GpuResources::GpuResources() {
  glGenBuffers(1, &instanceBuffer_);
  white_ = MakeSolidTexture(255, 255, 255, 255);
  flatNormal_ = MakeSolidTexture(128, 128, 255, 255);
}

// The GL context must still be current when this runs.
GpuResources::~GpuResources() {
  for (auto& [key, gpu] : meshes_) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
  }
  for (auto& [key, gpu] : textures_) glDeleteTextures(1, &gpu.id);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &flatNormal_);
}

const GpuMesh* GpuResources::Mesh(const MeshPtr& mesh) {
  // Empty indices mean there is nothing to draw, unless the mesh has merely dropped its arrays.
  if (!mesh || (mesh->indices.empty() && !mesh->ArraysDropped())) return nullptr;
  auto it = meshes_.find(mesh.get());
  // A freed mesh's address may be reused by a new one: the weak pointer tells them apart.
  if (it != meshes_.end() && it->second.source.lock() != mesh) {
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vertexBuffer);
    glDeleteBuffers(1, &it->second.indexBuffer);
    meshes_.erase(it);
    // Forgets the old mesh's report, so a new mesh at the same address can still log its own
    // error.
    reportedInvalid_.erase(mesh.get());
    it = meshes_.end();
  }
  if (it == meshes_.end()) {
    mesh->RemakeArrays();  // another renderer uploaded it first and dropped its arrays
    // Checked before any GL name is made: an invalid mesh gets no entry and is checked again on
    // the next call, but its error is logged once.
    const std::string problem = mesh->Validate();
    if (!problem.empty()) {
      if (!reportedInvalid_[mesh.get()]) spdlog::error("mesh '{}' not drawn: {}", mesh->name, problem);
      reportedInvalid_[mesh.get()] = true;
      return nullptr;
    }
    GpuMesh gpu;
    gpu.source = mesh;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    it = meshes_.emplace(mesh.get(), gpu).first;
  }
  GpuMesh& gpu = it->second;
  if (gpu.version != mesh->Version()) {
    // Arrays dropped after an earlier upload have to be back before they are checked and copied.
    mesh->RemakeArrays();
    if (!mesh->Validate().empty()) return gpu.indexCount ? &gpu : nullptr;  // keep drawing the last good copy
    Upload(gpu, *mesh);
    mesh->DropArrays();  // only meshes that can remake them
  }
  return &gpu;
}

void GpuResources::Upload(GpuMesh& gpu, const sky::Mesh& mesh) {
  std::vector<GpuVertex> vertices(mesh.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = mesh.positions[i];
    // Normals, texture coordinates and colors may be missing or shorter than the positions; the
    // vertices left over get an up normal, zero coordinates and opaque white.
    vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    vertices[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
    vertices[i].color = i < mesh.colors.size() ? PackColor(mesh.colors[i]) : 0xffffffffu;
  }
  // The vertex array is bound first so that it records the index buffer and the attribute pointers
  // set below.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
  glEnableVertexAttribArray(3);
  // Normalized, so the four bytes from PackColor reach the shader as 0..1.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  // Instance attributes: enabled once here, pointed at the right slice before each batch.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A divisor of 1 advances these attributes once per instance instead of once per vertex.
  for (GLuint location = 4; location <= 10; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  // Must come before the unbinding, since it sets pointers in whichever vertex array is bound.
  BindInstances(0);
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  gpu.version = mesh.Version();
}

// The mesh's vertex array must be bound. To start at instance n, pass n * sizeof(GpuInstance);
// moving the pointers this way lets batches share one buffer.
void GpuResources::BindInstances(std::size_t byteOffset) const {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(GpuInstance));
  // A matrix attribute takes one location per column: column 2 goes to location 6, 32 bytes into
  // the model matrix.
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(
        4 + column, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(byteOffset + offsetof(GpuInstance, model) + column * sizeof(glm::vec4)));
  }
  glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(byteOffset + offsetof(GpuInstance, normal0)));
  glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(byteOffset + offsetof(GpuInstance, normal1)));
  glVertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(byteOffset + offsetof(GpuInstance, normal2)));
}

GLuint GpuResources::Texture(const TexturePtr& texture, int textureLimit) {
  if (!texture) return white_;
  auto it = textures_.find(texture.get());
  // As with meshes, an entry whose weak pointer no longer matches belongs to a freed texture that
  // had the same address.
  if (it != textures_.end() && it->second.source.lock() != texture) {
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
    it = textures_.end();
  }
  if (it == textures_.end()) {
    GpuTexture gpu;
    gpu.source = texture;
    glGenTextures(1, &gpu.id);
    it = textures_.emplace(texture.get(), gpu).first;
  }
  GpuTexture& gpu = it->second;
  // A stored version of 0 counts as not uploaded, even if the texture's own version is 0 too.
  if (gpu.version != texture->Version() || gpu.version == 0) {
    Upload(gpu, *texture);
  }
  // The quality tier's texture limit: start sampling that many levels down the mip chain.
  const int base = std::clamp(textureLimit, 0, gpu.levels - 1);
  // The limit is clamped to the levels that exist: 3 on a two-level texture gives base 1. An
  // upload sets the base back to 0, so the limit is applied again here afterwards.
  if (base != gpu.baseLevel) {
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
    gpu.baseLevel = base;
  }
  return gpu.id;
}

void GpuResources::Upload(GpuTexture& gpu, sky::Texture& texture) {
  const std::vector<std::uint8_t>& pixels = texture.Pixels();  // decodes the file on first use
  const int width = texture.Width(), height = texture.Height();
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (texture.smooth && !texture.IsPlaceholder()) {
    UploadMipLevels(pixels.data(), width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Counts level 0 plus the levels made by UploadMipLevels: a longer side of 256 gives 1 + 8 =
    // 9, and 5 gives 1 + 2 = 3.
    gpu.levels = 1 + static_cast<int>(std::floor(std::log2(static_cast<float>(std::max(width, height)))));
  } else {
    // The placeholder stays crisp so that it reads as "missing", never as a blur.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gpu.levels = 1;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  // Limits sampling to the levels uploaded; with GL's default maximum, a one-level texture would
  // still be described as having a longer chain.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, gpu.levels - 1);
  gpu.baseLevel = 0;
  gpu.version = texture.Version();
}

// Deletes GL objects, so it needs the context current. An entry goes only once the last owner of
// its mesh or texture has let go.
void GpuResources::CollectGarbage() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      reportedInvalid_.erase(it->first);
      // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sky
