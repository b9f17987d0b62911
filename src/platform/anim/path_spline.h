#pragma once
// A path through control points, straight or smooth (centripetal Catmull-Rom), open or looped, measured by
// arc length so that it can be walked at a speed in distance units. Shared by the camera rig's
// dolly tracks and the spline follower's waypoint paths.

#include <glm/glm.hpp>
#include <vector>

namespace sky {

class PathSpline {
public:
  // Replaces the control points. `resolution` is the number of samples per segment used to
  // measure length (more: more exact distances on tight curves).
  void SetPoints(std::vector<glm::vec3> points, bool looped, bool smooth = true, int resolution = 20);

  const std::vector<glm::vec3>& Points() const { return points_; }
  bool Looped() const { return looped_; }
  bool Smooth() const { return smooth_; }
  // Segments between control points (a looped path has one more, back to the start).
  int SegmentCount() const;
  // Arc length in distance units; 0 with fewer than two points.
  float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

  // Distance clamped to [0, Length] on an open path, wrapped on a looped one.
  float NormalizeDistance(float distance) const;
  // Path unit u: segment index + fraction (u = 1.5 is halfway between points 1 and 2).
  float UnitAtDistance(float distance) const;
  float DistanceAtUnit(float unit) const;

  glm::vec3 PositionAtUnit(float unit) const;
  glm::vec3 PositionAtDistance(float distance) const { return PositionAtUnit(UnitAtDistance(distance)); }
  // Unit direction of travel (forward, +z, when the path is degenerate).
  glm::vec3 TangentAtUnit(float unit) const;
  glm::vec3 TangentAtDistance(float distance) const { return TangentAtUnit(UnitAtDistance(distance)); }

private:
  glm::vec3 Point(int index) const;  // wraps on a looped path; reflects past the ends of an open one
  glm::vec3 SegmentPosition(int segment, float t) const;

  std::vector<glm::vec3> points_;
  bool looped_ = false;
  bool smooth_ = true;
  int resolution_ = 20;
  std::vector<float> cumulative_;  // arc length at each sample; resolution_ samples per segment, plus one
};

}  // namespace sky
