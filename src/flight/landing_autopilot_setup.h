#pragma once
// Puts the automatic landing's pilot on a flyable aircraft: the autopilot steering at a target
// entity that a route tracker moves along the landing route, both switched off until a landing
// starts (the landing region hands the tracker its route and switches them on).
#include <string>

#include "platform/scene/scene.h"

namespace sky {

struct LandingAutopilotDesc {
  std::string name;                    // the aircraft's name; the target is "<name> Waypoint Target"
  float lateralWanderDistance = 5.0f;  // metres the aim point may drift sideways
};

// Adds AeroplaneAiControl and WaypointProgressTracker to `aircraft` and the target to `scene`.
void AddLandingAutopilot(Scene& scene, Entity& aircraft, const LandingAutopilotDesc& desc);

}  // namespace sky
