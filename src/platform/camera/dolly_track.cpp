/*
 * Turns a distance along the waypoints into a world position and orientation. The evaluating
 * methods go through Spline(), which rebuilds the cached spline when needed, and then apply the
 * entity's transform to its local results.
 */
#include "platform/camera/dolly_track.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/transform.h"

namespace sky {

const PathSpline& DollyTrack::Spline() const {
  // The waypoints and settings are public and can change without notice, so they are compared by
  // value with copies from the last build.
  if (built_ != waypoints || builtLooped_ != looped || builtSmooth_ != smooth ||
      builtResolution_ != resolution) {
    std::vector<glm::vec3> points;
    points.reserve(waypoints.size());
    for (const DollyWaypoint& w : waypoints) points.push_back(w.position);
    spline_.SetPoints(std::move(points), looped, smooth, resolution);
    built_ = waypoints;
    builtLooped_ = looped;
    builtSmooth_ = smooth;
    builtResolution_ = resolution;
  }
  return spline_;
}

float DollyTrack::PathLength() const { return Spline().Length(); }

float DollyTrack::NormalizeDistance(float distance) const { return Spline().NormalizeDistance(distance); }

glm::vec3 DollyTrack::EvaluatePosition(float distance) const {
  return GetTransform().TransformPoint(Spline().PositionAtDistance(distance));
}

glm::quat DollyTrack::EvaluateOrientation(float distance) const {
  const PathSpline& spline = Spline();
  const float unit = spline.UnitAtDistance(distance);
  const glm::vec3 tangent = GetTransform().TransformDirection(spline.TangentAtUnit(unit));
  float roll = 0.0f;
  const int n = static_cast<int>(waypoints.size());
  if (n > 0) {
    // The whole part of unit picks the waypoint and the fraction blends towards the next. On a
    // loop of 4, unit 3.5 gives i = 3, j = 0, f = 0.5. Roll is blended as a plain number, so 350
    // to 10 passes through 180.
    const int i = std::min(static_cast<int>(unit), n - 1);
    const int j = looped ? (i + 1) % n : std::min(i + 1, n - 1);
    const float f = unit - static_cast<float>(static_cast<int>(unit));
    roll = waypoints[static_cast<std::size_t>(i)].roll +
           (waypoints[static_cast<std::size_t>(j)].roll - waypoints[static_cast<std::size_t>(i)].roll) * f;
  }
  const glm::vec3 up = GetTransform().TransformDirection({0.0f, 1.0f, 0.0f});
  const glm::quat facing = Transform::LookRotation(tangent, up);
  return facing * Transform::FromEuler({0.0f, 0.0f, roll});
}

}  // namespace sky
