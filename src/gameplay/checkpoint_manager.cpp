/*
 * Each frame measures how far the aircraft is from the start point, and past the threshold lays
 * one trail between the current ends before moving them. The control points are optional and only
 * show where the curve was shaped; the curve itself uses the computed positions.
 */
#include "gameplay/checkpoint_manager.h"

#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

std::array<glm::vec3, CheckpointManager::kTrailLength> CheckpointManager::TrailPoints(const glm::vec3& p0,
                                                                                      const glm::vec3& p1,
                                                                                      const glm::vec3& p2,
                                                                                      const glm::vec3& p3) {
  std::array<glm::vec3, kTrailLength> points{};
  for (int i = 0; i < kTrailLength; ++i) {
    // Dividing by kTrailLength - 1 puts the first point exactly on p0 (t = 0) and the last on p3
    // (t = 1).
    const float t = static_cast<float>(i) / static_cast<float>(kTrailLength - 1);
    const float u = 1.0f - t;
    points[i] = u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
  }
  return points;
}

void CheckpointManager::OnFrame() {
  Entity* player = playerTransform.Get();
  Entity* start = startPoint.Get();
  Entity* end = endPoint.Get();
  if (!player || !start || !end) return;
  const glm::vec3 aircraft = player->GetTransform().Position();
  if (glm::distance(aircraft, start->GetTransform().Position()) < distanceThreshold) return;

  const glm::vec3 p0 = start->GetTransform().Position();
  const glm::vec3 p3 = end->GetTransform().Position();
  const glm::vec3 d = p3 - p0;
  const float length = glm::length(d);
  // Ends that coincide have no direction; zero avoids dividing by zero and puts the whole trail on
  // one spot.
  const glm::vec3 u = length > 1e-5f ? d / length : glm::vec3(0.0f);
  // Both control points fall on the midpoint, so the trail is straight but closer together in the
  // middle: over a length of 10, the first step is about 1.5 and the middle one about 0.8.
  const glm::vec3 p1 = p0 + u * length * 0.5f;
  const glm::vec3 p2 = p3 - u * length * 0.5f;
  if (Entity* c1 = controlPoint1.Get()) c1->GetTransform().SetPosition(p1);
  if (Entity* c2 = controlPoint2.Get()) c2->GetTransform().SetPosition(p2);

  if (checkpointPrefab) {
    for (const glm::vec3& point : TrailPoints(p0, p1, p2, p3)) {
      GetRuntime().Spawn(checkpointPrefab, point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
  }
  // Moving the start to the aircraft brings the measured distance back to zero; otherwise a new
  // trail would be laid every frame.
  start->GetTransform().SetPosition(aircraft);
  end->GetTransform().SetPosition(aircraft + glm::vec3(0.0f, 0.0f, 10.0f));
}

}  // namespace sky
