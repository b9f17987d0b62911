#pragma once
// 2D geometry of the interface: boxes and affine maps between a widget's local space (origin at
// its pivot, y up, reference units), the canvas (origin bottom-left, reference units) and the
// window (origin top-left, pixels).

#include <algorithm>
#include <glm/glm.hpp>

namespace sky {

struct UiBox {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  UiBox Intersect(const UiBox& o) const {
    UiBox r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  friend bool operator==(const UiBox&, const UiBox&) = default;
};

// Insets from a rectangle's edges, in reference units.
struct UiPadding {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// p' = origin + x * p.x + y * p.y
struct UiAffine {
  glm::vec2 x{1.0f, 0.0f};
  glm::vec2 y{0.0f, 1.0f};
  glm::vec2 origin{0.0f};

  glm::vec2 Apply(glm::vec2 p) const { return origin + x * p.x + y * p.y; }
  glm::vec2 ApplyVector(glm::vec2 v) const { return x * v.x + y * v.y; }
  // This map after `inner`: (a * b).Apply(p) == a.Apply(b.Apply(p)).
  UiAffine operator*(const UiAffine& inner) const {
    return {ApplyVector(inner.x), ApplyVector(inner.y), Apply(inner.origin)};
  }
  UiAffine Inverse() const {
    const float det = x.x * y.y - y.x * x.y;
    if (det == 0.0f) return {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    const float inv = 1.0f / det;
    UiAffine r{{y.y * inv, -x.y * inv}, {-y.x * inv, x.x * inv}, {0.0f, 0.0f}};
    r.origin = -r.ApplyVector(origin);
    return r;
  }
  // No rotation or shear: boxes stay boxes.
  bool IsAxisAligned() const { return x.y == 0.0f && y.x == 0.0f; }
  static UiAffine Translation(glm::vec2 t) { return {{1.0f, 0.0f}, {0.0f, 1.0f}, t}; }
  // Counter-clockwise on screen for a positive angle (y up), then scaled.
  static UiAffine RotationScale(float radians, glm::vec2 scale);
};

inline UiAffine UiAffine::RotationScale(float radians, glm::vec2 scale) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, {0.0f, 0.0f}};
}

}  // namespace sky
