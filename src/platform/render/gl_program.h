#pragma once
// A linked GLSL program with its uniform locations looked up once by name. GL context required.

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace sky {

class GlProgram {
public:
  GlProgram() = default;
  // Compiles and links; on failure logs the driver's message with `name` and stays invalid.
  GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Valid() const { return id_ != 0; }
  void Use() const { glUseProgram(id_); }
  // -1 for names the program does not use (setting those is a no-op). `uniform` must be a literal.
  GLint Location(const char* uniform);

  void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
  void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
  void Set(const char* uniform, const glm::vec2& v) { glUniform2f(Location(uniform), v.x, v.y); }
  void Set(const char* uniform, const glm::vec3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, const glm::vec4& v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
  void Set(const char* uniform, const glm::mat4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &m[0][0]);
  }

private:
  GLuint id_ = 0;
  std::string name_;
  // Keyed by the literal's address: call sites pass string literals, and a lookup must not allocate.
  std::unordered_map<const char*, GLint> locations_;
};

}  // namespace sky
