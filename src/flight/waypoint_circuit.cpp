/*
 * Turns a list of waypoints into a closed route that gives a position for a distance. The queries
 * read only the cached points and distances, so CachePositionsAndDistances must run before them,
 * and again after waypoints move or the list changes. GetRoutePoint asks GetRoutePosition twice,
 * 0.1 apart, to get the direction.
 */
#include "flight/waypoint_circuit.h"

#include <cmath>

#include "flight/flight_math.h"
#include "platform/scene/entity.h"

namespace sky {
namespace {

// Runs from p1 at i = 0 to p2 at i = 1; p0 and p3 only shape the bend.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float i) {
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * i + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * i * i +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * i * i * i);
}

}  // namespace

void WaypointCircuit::CachePositionsAndDistances() {
  points_.clear();
  distances_.clear();
  for (const Ref<Entity>& waypoint : waypointList) {
    if (Entity* e = waypoint.Get()) points_.push_back(e->GetTransform().Position());
  }
  numPoints_ = static_cast<int>(points_.size());
  if (numPoints_ > 0) points_.push_back(points_.front());  // closed: back to the first
  float accumulated = 0.0f;
  for (int i = 0; i < static_cast<int>(points_.size()); ++i) {
    if (i > 0) accumulated += glm::length(points_[i] - points_[i - 1]);
    distances_.push_back(accumulated);
  }
  length_ = numPoints_ >= 2 ? accumulated : 0.0f;
}

glm::vec3 WaypointCircuit::GetRoutePosition(float dist) const {
  if (numPoints_ == 0) return glm::vec3(0.0f);
  // Also catches waypoints that all share one place, where the division below would be by zero.
  if (!(length_ > 0.0f) || !std::isfinite(dist)) return points_.front();
  // Rounding down wraps negative distances too: on a route of 100, -30 becomes 70 and 230 becomes
  // 30.
  dist -= std::floor(dist / length_) * length_;
  int segment = 0;
  while (segment + 1 < numPoints_ && distances_[segment + 1] <= dist) ++segment;
  // With distances 0, 30, 70 and 100, a distance of 45 falls in segment 1 at 15 / 40 = 0.375. They
  // are measured along straight lines, even for the smooth route.
  const float fraction = flight::InverseLerp(distances_[segment], distances_[segment + 1], dist);
  const int n = numPoints_;
  if (smoothRoute) {
    // Adding n keeps the index from going negative: before segment 0 comes the last waypoint.
    const glm::vec3& p0 = points_[(segment - 1 + n) % n];
    const glm::vec3& p1 = points_[segment];
    const glm::vec3& p2 = points_[(segment + 1) % n];
    const glm::vec3& p3 = points_[(segment + 2) % n];
    return CatmullRom(p0, p1, p2, p3, fraction);
  }
  return glm::mix(points_[segment], points_[segment + 1], fraction);
}

RoutePoint WaypointCircuit::GetRoutePoint(float dist) const {
  const glm::vec3 p1 = GetRoutePosition(dist);
  const glm::vec3 p2 = GetRoutePosition(dist + 0.1f);
  return {p1, flight::Normalized(p2 - p1)};
}

}  // namespace sky
