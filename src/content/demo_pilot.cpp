#include "content/demo_pilot.h"

#include <algorithm>
#include <cmath>

#include "flight/aeroplane_ai_control.h"
#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "flight/button_controller.h"
#include "flight/waypoint_progress_tracker.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/opening_pass.h"
#include "platform/input/virtual_axes.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"
#include "platform/scene/runtime.h"
#include "platform/ui/button.h"
#include "story/onboarding_manager.h"

namespace sky {
namespace {

constexpr float kTakeoverAltitude = 25.0f;
constexpr float kMostExtraHeight = 250.0f;
constexpr float kLineUpDistance = 800.0f;  // metres before the approach's first point
constexpr float kInsideMap = 4000.0f;      // metres from the centre along x and z
constexpr float kAlignedRadians = 0.5f;    // heading within this of the approach's to hand over
constexpr float kIntoRegion = 600.0f;      // metres along the approach past its first point
constexpr float kLineUpReached = 250.0f;
constexpr float kTooCloseToTurn = 450.0f;     // metres
constexpr float kComeRoundDistance = 800.0f;  // metres
constexpr float kDegrees = 57.2957795f;

// The landing finish is a bare trigger box; rings and gates carry their drawn parts.
bool IsLandingFinish(const Entity& checkpoint) {
  return checkpoint.Name() == "Finish" && checkpoint.GetTransform().Children().empty();
}

// Signed angle from heading `from` to heading `to` (radians about +y, clockwise seen from above).
float TurnBetween(const glm::vec3& from, const glm::vec3& to) {
  const float a = std::atan2(from.x, from.z), b = std::atan2(to.x, to.z);
  float d = b - a;
  while (d > 3.14159265f) d -= 6.2831853f;
  while (d < -3.14159265f) d += 6.2831853f;
  return d;
}

}  // namespace

bool DemoPilot::AnswerHint() {
  auto* buttons = GetRuntime().Service<VirtualAxes>();
  auto* joystick = GetRuntime().Service<JoystickAxes>();
  if (!buttons || !joystick) return false;
  const OnboardingManager* hints = Find<OnboardingManager>().Get();
  const Entity* panel = hints ? hints->DarkPanel.Get() : nullptr;
  if (!panel || !panel->ActiveSelf()) {
    for (const auto& [onStick, axis] : held_)
      (onStick ? static_cast<NamedAxes&>(*joystick) : *buttons).SetAxis(axis, 0.0f);
    held_.clear();
    return false;
  }
  const GameManager* game = Find<GameManager>().Get();
  const bool stickLayout = !game || game->isJoystickOrButton == 0;
  // The stick layout's up is +1, the arrow buttons' -1 (the pilot input negates the stick's).
  auto stick = [&](const char* axis, float stickValue) {
    if (stickLayout) {
      joystick->SetAxis(axis, stickValue);
      held_.emplace_back(true, axis);
    } else {
      buttons->SetAxis(axis, std::string_view(axis) == "Vertical" ? -stickValue : stickValue);
      held_.emplace_back(false, axis);
    }
  };
  auto press = [&](const char* axis) {
    buttons->SetAxis(axis, 1.0f);
    held_.emplace_back(false, axis);
  };
  switch (hints->onBoardingType) {
    case OnBoardingType::Throttle:
      buttons->SetAxis("Speed", 1.0f);
      break;
    case OnBoardingType::ThrottleDown:
      buttons->SetAxis("Speed", 0.3f);
      break;
    case OnBoardingType::TakeOff:
      stick("Vertical", 1.0f);
      break;
    case OnBoardingType::TurnRight:
      stick("Horizontal", 1.0f);
      break;
    case OnBoardingType::TurnLeft:
      stick("Horizontal", -1.0f);
      break;
    case OnBoardingType::AirBrake:
      press("AirBrakes");
      break;
    case OnBoardingType::Boost:
      press("Boost");
      break;
    case OnBoardingType::FireRocket:
      press("Rocket");
      break;
  }
  return true;
}

// Each Ref below is read once into a pointer: every `->` on a Ref looks its target up again, and
// this runs every frame.
void DemoPilot::OnFrame() {
  // A dialogue is skipped with the box's skip button, as a player in a hurry would.
  const GameManager* game = Find<GameManager>().Get();
  if (Entity* dialogue = game ? game->Dialouges.Get() : nullptr; dialogue && dialogue->ActiveInTree()) {
    Entity* skip = dialogue->FindChild("Card/Skip");
    if (auto* button = skip ? skip->GetComponent<Button>() : nullptr; button && button->IsInteractable()) {
      button->Invoke();
      return;
    }
  }
  if (AnswerHint()) return;
  const LevelManager* level = LevelManager::GetInstance().Get();
  if (!level || !level->once || level->isCutscenePlaying) return;
  Entity* aircraft = level->AirPlane.Get();
  AeroplaneController* plane = level->aeroplaneController.Get();
  if (!aircraft || !plane || plane->IsAirplaneDestroyed() || plane->AirplaneCurrentHealth() <= 0.0f) return;
  const AircraftParts& parts = PartsOf(*aircraft);
  AeroplaneAiControl* autopilot = parts.autopilot.Get();
  WaypointProgressTracker* tracker = parts.tracker.Get();
  AeroplaneUserControl4Axis* pilot = parts.pilot.Get();
  if (!autopilot || (tracker && tracker->Enabled())) return;  // the automatic landing flies now

  const int index = level->checkpointcount;
  if (index < 0 || index >= static_cast<int>(level->CheckPoints.size())) return;
  Entity* checkpoint = level->CheckPoints[index].Get();
  if (!checkpoint) return;

  auto* axes = GetRuntime().Service<VirtualAxes>();
  if (axes) axes->SetAxis("Speed", speed);
  // The pilot input opens the throttle fully and holds the wings level: let it fly the take-off
  // run and the start-in-air period, then steer.
  if (pilot && pilot->Enabled() && (pilot->StartInAir() || plane->Altitude() < kTakeoverAltitude)) return;

  // A new checkpoint is a new approach: a fly-on meant for the last one does not carry over.
  if (index != lastCheckpoint_) extending_ = false;
  lastCheckpoint_ = index;
  const auto* opening = checkpoint->GetComponent<OpeningPass>();
  glm::vec3 target = opening ? opening->AimPoint() : checkpoint->GetTransform().Position();
  if (IsLandingFinish(*checkpoint)) {
    auto buttons = Find<ButtonController>();
    Entity* button = buttons ? buttons->GetEntity().FindChild("Controls/AutoLanding") : nullptr;
    WaypointCircuit* route = ApproachTo(checkpoint->GetTransform().Position());
    if (onFinalApproach_ && alignedWithApproach_ && buttons && button && button->ActiveInTree()) {
      if (tracker) {
        tracker->circuit = route;
        autopilot->SetTarget(tracker->target.Get());  // the landing steers by the route
      }
      buttons->aeroplaneController = plane;
      if (auto* press = button->GetComponent<Button>()) press->Invoke();  // as a click would
      pressedAutoLanding = true;
      return;
    }
    // Line up first: a point on the approach's line, back from its start, then along it into the
    // landing region, so the automatic landing takes over heading down the approach.
    if (route && route->waypointList.size() >= 2 && route->waypointList[0] && route->waypointList[1]) {
      const glm::vec3 first = route->waypointList[0]->GetTransform().Position();
      const glm::vec3 second = route->waypointList[1]->GetTransform().Position();
      glm::vec3 along = second - first;
      along.y = 0.0f;
      glm::vec3 lineUp = first - glm::normalize(along) * kLineUpDistance;
      // Inside the map: past its edge the aircraft is turned back.
      lineUp.x = std::clamp(lineUp.x, -kInsideMap, kInsideMap);
      lineUp.z = std::clamp(lineUp.z, -kInsideMap, kInsideMap);
      const glm::vec3 here = aircraft->GetTransform().Position();
      if (!onFinalApproach_ && std::hypot(here.x - lineUp.x, here.z - lineUp.z) < kLineUpReached)
        onFinalApproach_ = true;
      // Then on along the approach's line, into the region, until the button shows.
      target = onFinalApproach_ ? first + glm::normalize(along) * kIntoRegion : lineUp;
      alignedWithApproach_ =
          std::abs(TurnBetween(aircraft->GetTransform().Forward(), along)) < kAlignedRadians;
    }
  }

  if (mode == Mode::Stick && pilot) {
    if (!pilot->Enabled()) pilot->SetEnabled(true);
    autopilot->SetEnabled(false);
    Steer(target, *aircraft, *plane);
    return;
  }
  if (pilot && pilot->Enabled()) pilot->SetEnabled(false);
  autopilot->SetEnabled(true);
  AimAt(target, *aircraft);
  autopilot->SetTarget(aim_.Get());
}

const DemoPilot::AircraftParts& DemoPilot::PartsOf(const Entity& aircraft) {
  if (parts_.aircraft != aircraft.Handle() || parts_.structure != StructureStamp()) {
    parts_ = AircraftParts{.aircraft = aircraft.Handle(),
                           .structure = StructureStamp(),
                           .autopilot = aircraft.GetComponent<AeroplaneAiControl>(),
                           .tracker = aircraft.GetComponent<WaypointProgressTracker>(),
                           .pilot = aircraft.GetComponent<AeroplaneUserControl4Axis>()};
  }
  return parts_;
}

WaypointCircuit* DemoPilot::ApproachTo(const glm::vec3& finish) const {
  WaypointCircuit* best = nullptr;
  float bestDistance = 0.0f;
  for (WaypointCircuit* route : GetRuntime().FindAll<WaypointCircuit>()) {
    for (const Ref<Entity>& waypoint : route->waypointList) {
      if (!waypoint) continue;
      const float d = glm::distance(waypoint->GetTransform().Position(), finish);
      if (!best || d < bestDistance) {
        best = route;
        bestDistance = d;
      }
    }
  }
  return best;
}

void DemoPilot::AimAt(const glm::vec3& target, const Entity& aircraft) {
  if (!aim_) aim_ = &GetEntity().GetScene().CreateEntity("DemoPilotAim");
  const float climb =
      std::clamp(target.y - aircraft.GetTransform().Position().y, -kMostExtraHeight, kMostExtraHeight);
  aim_->GetTransform().SetPosition(target + glm::vec3(0.0f, climb, 0.0f));
}

void DemoPilot::Steer(const glm::vec3& target, const Entity& aircraft, const AeroplaneController& plane) {
  auto* joystick = GetRuntime().Service<JoystickAxes>();
  auto* buttons = GetRuntime().Service<VirtualAxes>();
  if (!joystick || !buttons) return;
  const Transform& t = aircraft.GetTransform();
  const glm::vec3 to = target - t.Position();
  const float flat = std::max(1.0f, std::hypot(to.x, to.z));
  // Bank into the turn: the pilot input holds the asked-for bank; past 0.3 its turn assist adds
  // rudder and a pull-up, kept for sharp turns.
  float turn = TurnBetween(t.Forward(), to);
  // Too close to turn onto it: fly on and come round again rather than circle it for ever.
  const float distance = glm::length(to);
  if (distance < kTooCloseToTurn && std::abs(turn) > 1.0f) extending_ = true;
  if (extending_ && distance > kComeRoundDistance) extending_ = false;
  if (extending_) turn = 0.0f;
  const float sideways =
      std::abs(turn) > 0.4f ? std::copysign(0.6f, turn) : std::clamp(turn * 1.2f, -0.3f, 0.3f);
  // Nose at the checkpoint's height: the stick asks for a pitch angle, up to 40 degrees up high.
  const float climbDegrees = std::clamp(std::atan2(to.y, flat) * kDegrees * 1.4f, -25.0f, 25.0f);
  const float range = plane.Altitude() < 100.0f ? 80.0f : 40.0f;
  const float game = GameManager::GetInstance() ? GameManager::GetInstance()->isJoystickOrButton : 0;
  if (game == 0) {
    joystick->SetAxis("Horizontal", sideways);
    joystick->SetAxis("Vertical", climbDegrees / range);  // the joystick's up is +1
  } else {
    buttons->SetAxis("Horizontal", sideways);
    buttons->SetAxis("Vertical", -climbDegrees / range);  // the button layout's up is -1
  }
}

}  // namespace sky
