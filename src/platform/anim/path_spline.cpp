/*
 * Turns control points into a path that can be addressed by path unit or by distance. SetPoints
 * samples the segments into a running table of arc lengths, which UnitAtDistance and
 * DistanceAtUnit interpolate in opposite directions. Positions come from the control points
 * themselves, so a lookup by distance goes from distance to unit to position. Table, points and
 * flags must match, which is why SetPoints replaces them together.
 */
#include "platform/anim/path_spline.h"

#include <algorithm>
#include <cmath>

namespace sky {

void PathSpline::SetPoints(std::vector<glm::vec3> points, bool looped, bool smooth, int resolution) {
  points_ = std::move(points);
  // Closing a loop takes at least three points; with two the path stays open and has one segment.
  looped_ = looped && points_.size() > 2;
  smooth_ = smooth;
  resolution_ = std::max(resolution, 1);
  // Cleared before the early return, so a path with fewer than two points has length 0.
  cumulative_.clear();
  const int segments = SegmentCount();
  if (segments <= 0) return;
  cumulative_.reserve(static_cast<std::size_t>(segments * resolution_ + 1));
  cumulative_.push_back(0.0f);
  glm::vec3 previous = SegmentPosition(0, 0.0f);
  // Table entry k belongs to unit k / resolution_: three open points at resolution 20 give 41
  // entries, and entry 20 is the start of segment 1. The sample at i = 0 is left out because the
  // previous segment's end already stands for it.
  for (int s = 0; s < segments; ++s) {
    for (int i = 1; i <= resolution_; ++i) {
      const glm::vec3 p = SegmentPosition(s, static_cast<float>(i) / static_cast<float>(resolution_));
      cumulative_.push_back(cumulative_.back() + glm::length(p - previous));
      previous = p;
    }
  }
}

int PathSpline::SegmentCount() const {
  const int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  return looped_ ? n : n - 1;
}

glm::vec3 PathSpline::Point(int index) const {
  const int n = static_cast<int>(points_.size());
  // The remainder of a negative index is negative, so n is added before the second one: with four
  // points, index -1 becomes 3.
  if (looped_) return points_[static_cast<std::size_t>(((index % n) + n) % n)];
  // Reflecting the neighbour gives an open path's ends a natural, straight run-out.
  if (index < 0) return 2.0f * points_.front() - points_[1];
  if (index >= n) return 2.0f * points_.back() - points_[static_cast<std::size_t>(n - 2)];
  return points_[static_cast<std::size_t>(index)];
}

glm::vec3 PathSpline::SegmentPosition(int segment, float t) const {
  const glm::vec3 p1 = Point(segment);
  const glm::vec3 p2 = Point(segment + 1);
  if (!smooth_) return p1 + (p2 - p1) * t;
  const glm::vec3 p0 = Point(segment - 1);
  const glm::vec3 p3 = Point(segment + 2);
  // Centripetal Catmull-Rom (Barry-Goldman): no loops or overshoot where waypoints are unevenly spaced.
  auto knot = [](const glm::vec3& a, const glm::vec3& b) {
    // Knot spacing is the square root of the distance, so points 4 apart are 2 knots apart. The
    // floor keeps the divisions below away from zero when neighbouring points coincide.
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
  };
  const float t0 = 0.0f;
  const float t1 = t0 + knot(p0, p1);
  const float t2 = t1 + knot(p1, p2);
  const float t3 = t2 + knot(p2, p3);
  // Maps t onto the knots of the middle pair, so t = 0 lands on p1 and t = 1 on p2; p0 and p3 only
  // shape the bend.
  const float u = t1 + (t2 - t1) * t;
  const glm::vec3 a1 = ((t1 - u) * p0 + (u - t0) * p1) / (t1 - t0);
  const glm::vec3 a2 = ((t2 - u) * p1 + (u - t1) * p2) / (t2 - t1);
  const glm::vec3 a3 = ((t3 - u) * p2 + (u - t2) * p3) / (t3 - t2);
  const glm::vec3 b1 = ((t2 - u) * a1 + (u - t0) * a2) / (t2 - t0);
  const glm::vec3 b2 = ((t3 - u) * a2 + (u - t1) * a3) / (t3 - t1);
  return ((t2 - u) * b1 + (u - t1) * b2) / (t2 - t1);
}

float PathSpline::NormalizeDistance(float distance) const {
  const float length = Length();
  if (length <= 0.0f) return 0.0f;
  if (!looped_) return std::clamp(distance, 0.0f, length);
  float wrapped = std::fmod(distance, length);
  // On a loop of length 10, -3 becomes 7, and exactly 10 wraps to 0.
  if (wrapped < 0.0f) wrapped += length;
  return wrapped;
}

float PathSpline::UnitAtDistance(float distance) const {
  if (cumulative_.size() < 2) return 0.0f;
  distance = NormalizeDistance(distance);
  // Finds the first sample beyond the distance. Entry 0 is 0 and the distance is not negative, so
  // a sample before it exists. With resolution 2 and a table of 0, 1, 3, distance 2 gives lo = 1,
  // f = 0.5 and unit 0.75.
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
  // No sample lies beyond the distance, as at the full length of an open path.
  if (it == cumulative_.end()) return static_cast<float>(SegmentCount());
  const std::size_t hi = static_cast<std::size_t>(it - cumulative_.begin());
  const std::size_t lo = hi - 1;
  const float span = cumulative_[hi] - cumulative_[lo];
  const float f = span > 0.0f ? (distance - cumulative_[lo]) / span : 0.0f;
  return (static_cast<float>(lo) + f) / static_cast<float>(resolution_);
}

float PathSpline::DistanceAtUnit(float unit) const {
  if (cumulative_.size() < 2) return 0.0f;
  const float segments = static_cast<float>(SegmentCount());
  if (looped_) {
    unit = std::fmod(unit, segments);
    if (unit < 0.0f) unit += segments;
  } else {
    unit = std::clamp(unit, 0.0f, segments);
  }
  const float sample = unit * static_cast<float>(resolution_);
  // The last unit falls on the last entry; capping lo keeps lo + 1 in the table and lets f reach
  // 1.
  const std::size_t lo = std::min(static_cast<std::size_t>(sample), cumulative_.size() - 2);
  const float f = sample - static_cast<float>(lo);
  return cumulative_[lo] + (cumulative_[lo + 1] - cumulative_[lo]) * f;
}

glm::vec3 PathSpline::PositionAtUnit(float unit) const {
  if (points_.empty()) return glm::vec3(0.0f);
  const int segments = SegmentCount();
  if (segments == 0) return points_.front();
  const float max = static_cast<float>(segments);
  if (looped_) {
    unit = std::fmod(unit, max);
    if (unit < 0.0f) unit += max;
  } else {
    unit = std::clamp(unit, 0.0f, max);
  }
  int segment = static_cast<int>(unit);
  // The end of the path is the last segment at t = 1, not the start of another one.
  if (segment >= segments) segment = segments - 1;
  return SegmentPosition(segment, unit - static_cast<float>(segment));
}

glm::vec3 PathSpline::TangentAtUnit(float unit) const {
  constexpr float kStep = 0.001f;
  const int segments = SegmentCount();
  if (segments == 0) return {0.0f, 0.0f, 1.0f};
  // The direction comes from two positions either side of the unit. Clamping makes this one-sided
  // at the ends of an open path, while on a looped one PositionAtUnit wraps both across the seam.
  float a = unit - kStep;
  float b = unit + kStep;
  if (!looped_) {
    a = std::clamp(a, 0.0f, static_cast<float>(segments));
    b = std::clamp(b, 0.0f, static_cast<float>(segments));
  }
  const glm::vec3 d = PositionAtUnit(b) - PositionAtUnit(a);
  const float len = glm::length(d);
  return len > 1e-6f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace sky
