/*
 * Builds a spline from waypoint entities and moves a follower along it by distance. Spline
 * re-reads the waypoint positions on each call, so moved waypoints take effect on the follower's
 * next step. Advance adds speed times dt, brings the distance into range, places the entity and,
 * at the end of an open path, stops and calls the listeners.
 */
#include "platform/anim/waypoint_path.h"

#include "platform/scene/entity.h"
#include "platform/scene/transform.h"

namespace sky {

std::vector<Entity*> WaypointPath::Waypoints() const {
  std::vector<Entity*> out;
  // A filled list replaces the children entirely, even if none of its references is set.
  if (!waypoints.empty()) {
    for (const Ref<Entity>& w : waypoints) {
      if (w) out.push_back(w.Get());
    }
    return out;
  }
  for (Transform* child : GetTransform().Children()) {
    if (!child->GetEntity().IsDestroyed()) out.push_back(&child->GetEntity());
  }
  return out;
}

const PathSpline& WaypointPath::Spline() const {
  std::vector<glm::vec3> points;
  for (Entity* w : Waypoints()) points.push_back(w->GetTransform().Position());
  // Rebuilding resamples the whole length table, so it is done only when a position or flag
  // differs from the last build.
  if (points != built_ || builtLooped_ != looped || builtSmooth_ != smooth) {
    spline_.SetPoints(points, looped, smooth);
    built_ = std::move(points);
    builtLooped_ = looped;
    builtSmooth_ = smooth;
  }
  return spline_;
}

void SplineFollower::StartMoving() {
  distance_ = 0.0f;
  moving_ = path != nullptr;
  Place();
}

void SplineFollower::Place() {
  if (!path) return;
  const PathSpline& spline = path->Spline();
  if (spline.SegmentCount() == 0) return;
  Transform& t = GetTransform();
  t.SetPosition(spline.PositionAtDistance(distance_));
  if (followRotation) t.SetRotation(Transform::LookRotation(spline.TangentAtDistance(distance_)));
}

void SplineFollower::Advance(float dt) {
  if (!moving_) return;
  if (!path) {
    moving_ = false;
    return;
  }
  const PathSpline& spline = path->Spline();
  distance_ += speed * dt;
  // Asks the spline, not the path's flag: a looped path with two points is open there and does
  // end.
  const bool ended = !spline.Looped() && distance_ >= spline.Length();
  distance_ = spline.NormalizeDistance(distance_);
  Place();
  if (!ended) return;
  // Cleared before the listeners run, so one of them can call StartMoving to go again.
  moving_ = false;
  const auto listeners = onPathEnd;
  for (const auto& listener : listeners) {
    if (listener) listener();
  }
}

void SplineFollower::OnFrame() {
  if (!updateInPhysicsStep) Advance(GetTime().DeltaTime());
}

void SplineFollower::OnPhysicsStep() {
  if (updateInPhysicsStep) Advance(GetTime().DeltaTime());
}

}  // namespace sky
