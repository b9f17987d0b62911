#include "content/landing_route_link.h"

#include "flight/waypoint_progress_tracker.h"
#include "platform/scene/entity.h"

namespace sky {

void LandingRouteLink::OnTriggerEnter(Entity& other) {
  if (!other.CompareTag("Player") || !route) return;
  auto* tracker = other.GetComponent<WaypointProgressTracker>();
  // An automatic landing already under way keeps the route it flies.
  if (tracker && !tracker->Enabled()) tracker->circuit = route;
}

}  // namespace sky
