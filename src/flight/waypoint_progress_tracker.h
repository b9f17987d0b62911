#pragma once
// Keeps a target point moving along a route ahead of the aircraft, each frame; the automatic pilot
// steers at that point. Smooth style looks further ahead the faster the aircraft goes; point-to-point
// style puts the target on the next waypoint once the aircraft is close to the current one.

#include "flight/waypoint_circuit.h"
#include "platform/scene/component.h"

namespace sky {

enum class ProgressStyle { SmoothAlongRoute = 0, PointToPoint = 1 };

class WaypointProgressTracker : public Component {
public:
  Ref<WaypointCircuit> circuit;
  float lookAheadForTargetOffset = 5.0f;
  float lookAheadForTargetFactor = 0.1f;
  float lookAheadForSpeedOffset = 10.0f;
  float lookAheadForSpeedFactor = 0.2f;
  ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
  float pointToPointThreshold = 4.0f;
  Ref<Entity> target;  // the moving target point; made at start when not set

  RoutePoint targetPoint;
  RoutePoint speedPoint;
  RoutePoint progressPoint;

  // Back to the route's start; speed is measured from where the aircraft is now.
  void Reset();
  float ProgressDistance() const { return progressDistance; }
  int ProgressNum() const { return progressNum; }
  float Speed() const { return speed; }

  void OnStart() override;
  void OnFrame() override;

private:
  float progressDistance = 0.0f;
  int progressNum = 0;
  glm::vec3 lastPosition{0.0f};
  float speed = 0.0f;
};

}  // namespace sky
