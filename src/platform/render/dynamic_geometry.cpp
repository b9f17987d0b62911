/*
 * Creates a vertex array with its two buffers and records the attribute layout once, so a pass
 * need not set it up again.
 */
#include "platform/render/dynamic_geometry.h"

namespace sky {

DynamicGeometry::DynamicGeometry(GLsizei stride, std::initializer_list<VertexAttribute> attributes) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // Bound first because it records the index buffer binding and, for each attribute, the vertex
  // buffer bound at that moment.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  for (const VertexAttribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<void*>(a.offset));
  }
  glBindVertexArray(0);
}

DynamicGeometry::~DynamicGeometry() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void DynamicGeometry::Bind() const {
  glBindVertexArray(vao_);
  // GL_ARRAY_BUFFER is not vertex array state, so uploads need it bound separately.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

}  // namespace sky
