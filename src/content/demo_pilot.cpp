#include "content/demo_pilot.h"

#include "flight/aeroplane_ai_control.h"
#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "flight/button_controller.h"
#include "flight/waypoint_progress_tracker.h"
#include "gameplay/level_manager.h"
#include "platform/input/virtual_axes.h"
#include "platform/physics/collider.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

constexpr float kTakeoverAltitude = 25.0f;

// The landing finish is a bare trigger box; rings and gates carry their drawn parts.
bool IsLandingFinish(const Entity& checkpoint) {
  return checkpoint.Name() == "Finish" && checkpoint.Children().empty();
}

}  // namespace

void DemoPilot::OnFrame() {
  auto level = LevelManager::GetInstance();
  if (!level || !level->once || level->isCutscenePlaying) return;
  Entity* aircraft = level->AirPlane.Get();
  AeroplaneController* plane = level->aeroplaneController.Get();
  if (!aircraft || !plane || plane->IsAirplaneDestroyed() || plane->AirplaneCurrentHealth() <= 0.0f) return;
  auto* autopilot = aircraft->GetComponent<AeroplaneAiControl>();
  auto* tracker = aircraft->GetComponent<WaypointProgressTracker>();
  if (!autopilot) return;
  if (tracker && tracker->Enabled()) return;  // the automatic landing flies now

  const int index = level->checkpointcount;
  if (index < 0 || index >= static_cast<int>(level->CheckPoints.size())) return;
  Entity* checkpoint = level->CheckPoints[index].Get();
  if (!checkpoint) return;

  if (auto* axes = GetRuntime().Service<VirtualAxes>()) axes->SetAxis("Speed", 1.0f);
  if (auto* pilot = aircraft->GetComponent<AeroplaneUserControl4Axis>(); pilot && pilot->Enabled()) {
    // The pilot input opens the throttle fully and holds the wings level: let it fly the take-off
    // run and the start-in-air period, then steer.
    if (pilot->StartInAir() || plane->Altitude() < kTakeoverAltitude) return;
    pilot->SetEnabled(false);
  }
  autopilot->SetEnabled(true);

  if (IsLandingFinish(*checkpoint)) {
    auto* buttons = GetRuntime().FindFirst<ButtonController>();
    Entity* button = buttons ? buttons->GetEntity().FindChild("Controls/AutoLanding") : nullptr;
    if (button && button->ActiveSelf() && buttons) {
      if (tracker) autopilot->SetTarget(tracker->target.Get());  // the landing steers by the route
      buttons->aeroplaneController = plane;
      buttons->AutoLanding();
      pressedAutoLanding = true;
      return;
    }
    // Towards the start of the approach, where the landing region begins.
    if (tracker && tracker->circuit && tracker->circuit->numPoints() > 0) {
      autopilot->SetTarget(tracker->circuit->waypointList.front().Get());
      return;
    }
  }
  autopilot->SetTarget(checkpoint);
}

}  // namespace sky
