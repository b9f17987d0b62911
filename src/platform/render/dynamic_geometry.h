#pragma once
// A vertex array over one vertex buffer and one index buffer that a pass refills every frame
// (particle quads, interface triangles). Owns the three GL names. GL context required.

#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>

namespace sky {

// One interleaved vertex attribute: shader location, component count and type at a byte offset.
struct VertexAttribute {
  GLuint location = 0;
  GLint components = 4;
  GLenum type = GL_FLOAT;
  bool normalized = false;  // integer types read as 0..1
  std::size_t offset = 0;
};

class DynamicGeometry {
public:
  DynamicGeometry(GLsizei stride, std::initializer_list<VertexAttribute> attributes);
  ~DynamicGeometry();
  DynamicGeometry(const DynamicGeometry&) = delete;
  DynamicGeometry& operator=(const DynamicGeometry&) = delete;

  // Binds the vertex array and the vertex buffer (the index buffer is part of the vertex array).
  void Bind() const;

private:
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
};

}  // namespace sky
