#pragma once
// A path through waypoint entities for scripted flights: their world positions in order (the
// listed waypoints, or this entity's children when none are listed), joined smoothly or
// straight, open or looped.

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/anim/path_spline.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sky {

class Entity;

class WaypointPath : public Component {
public:
  std::vector<Ref<Entity>> waypoints;  // empty: the children of this entity, in order
  bool looped = false;
  bool smooth = true;

  // The waypoint entities in path order (destroyed ones left out).
  std::vector<Entity*> Waypoints() const;
  // The curve through the waypoints' current world positions.
  const PathSpline& Spline() const;
  float Length() const { return Spline().Length(); }

private:
  mutable PathSpline spline_;
  mutable std::vector<glm::vec3> built_;
  mutable bool builtLooped_ = false, builtSmooth_ = true;
};

// Moves its entity along a WaypointPath at `speed` once told to start, facing the direction of
// travel; at the end of an open path it stops there and calls onPathEnd once.
class SplineFollower : public Component {
public:
  Ref<WaypointPath> path;
  float speed = 10.0f;         // distance units per second (game time)
  bool followRotation = true;  // face along the path
  bool updateInPhysicsStep = false;
  std::vector<std::function<void()>> onPathEnd;

  // Starts (or restarts) from the path's start.
  void StartMoving();
  void StopMoving() { moving_ = false; }
  bool IsMoving() const { return moving_; }
  float Distance() const { return distance_; }

  void OnFrame() override;
  void OnPhysicsStep() override;

private:
  void Advance(float dt);
  void Place();
  float distance_ = 0.0f;
  bool moving_ = false;
};

}  // namespace sky
