/*
 * Smooth style samples the route at points beyond progressDistance and places the target there;
 * point-to-point style puts the target on the waypoint that progressNum selects. Both styles also
 * push progressDistance forward once the aircraft has passed the progress point, and neither moves
 * it back except through Reset. A frame without a circuit or a target changes nothing, not even
 * lastPosition.
 */
#include "flight/waypoint_progress_tracker.h"

#include "flight/flight_math.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace sky {

void WaypointProgressTracker::OnStart() {
  // The target must exist before Reset, which places it on the first waypoint in point-to-point
  // style.
  if (!target) target = &GetEntity().GetScene().CreateEntity(GetEntity().Name() + " Waypoint Target");
  Reset();
}

void WaypointProgressTracker::Reset() {
  progressDistance = 0.0f;
  progressNum = 0;
  // Measure the speed from here: from the origin, the first frame would read a huge speed and
  // throw the target far down the route.
  lastPosition = GetTransform().Position();
  if (progressStyle == ProgressStyle::PointToPoint && circuit && target && !circuit->waypointList.empty()) {
    if (Entity* first = circuit->waypointList.front().Get()) {
      target->GetTransform().SetPosition(first->GetTransform().Position());
      target->GetTransform().SetRotation(first->GetTransform().Rotation());
    }
  }
}

void WaypointProgressTracker::OnFrame() {
  WaypointCircuit* route = circuit.Get();
  Entity* point = target.Get();
  if (!route || !point) return;
  const glm::vec3 position = GetTransform().Position();
  const float dt = GetTime().DeltaTime();

  if (progressStyle == ProgressStyle::SmoothAlongRoute) {
    // The frame time is also the blend weight, which smooths the speed: at 0.02 s a new reading
    // moves it 2% of the way. A zero-length frame is skipped to avoid dividing by zero.
    if (dt > 0.0f) speed = flight::Lerp(speed, glm::length(lastPosition - position) / dt, dt);
    // With the default settings and a speed of 100, the target lies 5 + 0.1 * 100 = 15 past the
    // progress distance and the speed point 10 + 0.2 * 100 = 30 past it.
    targetPoint =
        route->GetRoutePoint(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed);
    speedPoint =
        route->GetRoutePoint(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed);
    point->GetTransform().SetPosition(targetPoint.position);
    point->GetTransform().SetRotation(Transform::LookRotation(speedPoint.direction));
    progressPoint = route->GetRoutePoint(progressDistance);
    const glm::vec3 progressDelta = progressPoint.position - position;
    // Past the progress point: move it on by half the gap, so it catches up over a few frames.
    if (glm::dot(progressDelta, progressPoint.direction) < 0.0f)
      progressDistance += glm::length(progressDelta) * 0.5f;
  } else {
    const glm::vec3 targetDelta = point->GetTransform().Position() - position;
    const int count = static_cast<int>(route->waypointList.size());
    // The count check keeps the modulo from dividing by zero; after the last waypoint the index
    // wraps to the first.
    if (glm::length(targetDelta) < pointToPointThreshold && count > 0)
      progressNum = (progressNum + 1) % count;
    // The index may be out of range if the list is empty or has become shorter since it was set.
    if (progressNum < count) {
      if (Entity* waypoint = route->waypointList[progressNum].Get()) {
        point->GetTransform().SetPosition(waypoint->GetTransform().Position());
        point->GetTransform().SetRotation(waypoint->GetTransform().Rotation());
      }
    }
    progressPoint = route->GetRoutePoint(progressDistance);
    const glm::vec3 progressDelta = progressPoint.position - position;
    if (glm::dot(progressDelta, progressPoint.direction) < 0.0f)
      progressDistance += glm::length(progressDelta);
  }
  // Stored last, because the speed above needs the previous frame's position.
  lastPosition = position;
}

}  // namespace sky
