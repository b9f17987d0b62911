#pragma once
// What every pass of one frame shares: the camera's view, the sun, fog and sky colours.
// Internal to the renderer.

#include <array>
#include <glm/glm.hpp>

namespace sky {

// Six planes (a, b, c, d with a·x + b·y + c·z + d >= 0 inside) of a clip matrix with depth -w..w.
struct Frustum {
  std::array<glm::vec4, 6> planes;

  static Frustum FromClip(const glm::mat4& clip) {
    Frustum f;
    const glm::mat4 m = glm::transpose(clip);  // rows of clip as columns
    f.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& p : f.planes) p /= glm::length(glm::vec3(p));
    return f;
  }
  bool IntersectsSphere(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes) {
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
  }
};

struct RenderView {
  glm::ivec2 size{1, 1};           // pixels
  unsigned targetFramebuffer = 0;  // where the frame is drawn (0: the window)
  glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  Frustum frustum;
  float gameTime = 0.0f;
  float pixelsPerRadian =
      1.0f;  // screen height over the tangent-space height of the view: size / (2 tan(fov/2))

  // Lighting and atmosphere.
  glm::vec3 toSun{0.4f, 0.8f, -0.45f};
  glm::vec3 sunColor{1.0f};
  glm::vec3 ambient{0.4f};
  glm::vec4 fog{0.0f};  // mode, start, end, density (as the shaders read it)
  glm::vec3 fogColor{0.7f};
  glm::vec3 skyZenith{0.5f}, skyHorizon{0.7f}, skyGround{0.4f};

  // Shadows (strength 0: off).
  float shadowStrength = 0.0f;
  glm::mat4 lightViewProjection{1.0f};
  unsigned shadowTexture = 0;
  int textureLimit = 0;
};

}  // namespace sky
