#include "flight/landing_autopilot_setup.h"

#include "flight/aeroplane_ai_control.h"
#include "flight/waypoint_progress_tracker.h"
#include "platform/scene/entity.h"

namespace sky {

void AddLandingAutopilot(Scene& scene, Entity& aircraft, const LandingAutopilotDesc& desc) {
  Entity& target = scene.CreateEntity(desc.name + " Waypoint Target");
  auto& autopilot = aircraft.AddComponent<AeroplaneAiControl>();
  autopilot.m_LateralWanderDistance = desc.lateralWanderDistance;
  autopilot.SetTarget(&target);
  autopilot.SetEnabled(false);
  auto& tracker = aircraft.AddComponent<WaypointProgressTracker>();
  tracker.target = &target;
  // About a second ahead at approach speeds: the default few metres make the pilot overshoot.
  tracker.lookAheadForTargetOffset = 30.0f;
  tracker.lookAheadForTargetFactor = 0.5f;
  tracker.lookAheadForSpeedOffset = 40.0f;
  tracker.lookAheadForSpeedFactor = 0.5f;
  tracker.SetEnabled(false);
}

}  // namespace sky
