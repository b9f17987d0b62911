#pragma once
// A closed route through waypoints (the last leads back to the first), smooth (Catmull-Rom) or
// straight between them. Positions are taken from the waypoints when the route is created.

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/component.h"

namespace sky {

struct RoutePoint {
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f};  // unit direction of travel, or zero
};

class WaypointCircuit : public Component {
public:
  std::vector<Ref<Entity>> waypointList;  // in route order
  bool smoothRoute = true;

  // The route position d along the route (wrapping past its length) and the direction there.
  RoutePoint GetRoutePoint(float dist) const;
  glm::vec3 GetRoutePosition(float dist) const;
  // Total length; 0 with fewer than two waypoints.
  float Length() const { return length_; }
  int numPoints() const { return numPoints_; }
  // Takes the waypoints' positions again (done at creation).
  void CachePositionsAndDistances();

  void OnCreate() override { CachePositionsAndDistances(); }

private:
  int numPoints_ = 0;
  std::vector<glm::vec3> points_;  // waypoint positions, the first repeated at the end
  std::vector<float> distances_;   // cumulative distance at each point
  float length_ = 0.0f;
};

}  // namespace sky
