#pragma once
// A path for dolly carts (and cinematic flights): waypoints in the track entity's local space,
// joined straight or smoothly, open or looped, measured in distance units. Keep the track entity
// unscaled: lengths are in its local units.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/anim/path_spline.h"
#include "platform/scene/component.h"

namespace sky {

struct DollyWaypoint {
  glm::vec3 position{0.0f};  // track-local
  float roll = 0.0f;         // degrees about the direction of travel
  friend bool operator==(const DollyWaypoint&, const DollyWaypoint&) = default;
};

class DollyTrack : public Component {
public:
  std::vector<DollyWaypoint> waypoints;
  bool looped = false;
  bool smooth = true;   // a curve through the waypoints; false: straight segments
  int resolution = 20;  // samples per segment for measuring length

  // Total length in distance units.
  float PathLength() const;
  // Distance clamped to the path (wrapped when looped).
  float NormalizeDistance(float distance) const;
  // World position at a distance along the path.
  glm::vec3 EvaluatePosition(float distance) const;
  // World orientation at a distance: forward along the path, rolled by the waypoints' roll.
  glm::quat EvaluateOrientation(float distance) const;

private:
  const PathSpline& Spline() const;  // rebuilt when the waypoints or settings change

  mutable PathSpline spline_;
  mutable std::vector<DollyWaypoint> built_;
  mutable bool builtLooped_ = false, builtSmooth_ = true;
  mutable int builtResolution_ = 0;
};

}  // namespace sky
