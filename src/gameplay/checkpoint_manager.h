#pragma once
// Lays trails of checkpoints ahead of the aircraft: each time the aircraft has flown
// distanceThreshold away from startPoint, ten copies of checkpointPrefab are placed along a cubic
// curve from startPoint to endPoint, and the trail's ends move on to the aircraft. The
// checkpoints it places are never removed by it.

#include <array>
#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace sky {

class CheckpointManager : public Component {
public:
  static constexpr int kTrailLength = 10;

  Prefab checkpointPrefab;
  Ref<Entity> playerTransform;               // the aircraft
  float distanceThreshold = 10.0f;           // metres flown before a new trail is laid
  Ref<Entity> startPoint, endPoint;          // ends of the next trail; moved here
  Ref<Entity> controlPoint1, controlPoint2;  // inner control points of the curve; moved here

  // The ten points of a trail: the cubic curve through p0..p3 at t = i / 9.
  static std::array<glm::vec3, kTrailLength> TrailPoints(const glm::vec3& p0, const glm::vec3& p1,
                                                         const glm::vec3& p2, const glm::vec3& p3);

  void OnFrame() override;
};

}  // namespace sky
