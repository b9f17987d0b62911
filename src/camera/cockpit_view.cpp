/*
 * Hides the hull while the component is enabled, and poses the panel's gauges from the flight
 * model in the late frame pass. Each pose is computed afresh from the aircraft's current values
 * and the recorded rest positions, so no error builds up between frames.
 */
#include "camera/cockpit_view.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "flight/aeroplane_controller.h"
#include "platform/scene/entity.h"
#include "platform/ui/ui_system.h"

namespace sky {
namespace {

constexpr float kDialSweepDegrees = 300.0f;  // from the airspeed dial's zero to its last mark

// The angle is negated so that positive degrees turn a needle clockwise. An empty reference is
// skipped.
void Turn(Ref<Entity>& entity, float degrees) {
  if (Entity* e = entity.Get())
    e->GetTransform().localRotation = Transform::FromEuler({0.0f, 0.0f, -degrees});
}

}  // namespace

void CockpitView::ShowHull(bool shown) {
  for (Ref<MeshRenderer>& part : hiddenWhileOn) {
    if (MeshRenderer* renderer = part.Get()) renderer->SetEnabled(shown);
  }
  for (Ref<Entity>& object : hiddenObjectsWhileOn) {
    if (Entity* e = object.Get()) e->SetActive(shown);
  }
}

void CockpitView::OnEnable() {
  ShowHull(false);
  // Taken only on the first enable: later the ball and lever may still be displaced, and recording
  // that would shift their rest.
  if (!restTaken_) {
    if (Entity* ball = horizonBall.Get()) horizonRest_ = ball->GetTransform().localPosition;
    if (Entity* lever = throttleLever.Get()) leverRest_ = lever->GetTransform().localPosition;
    restTaken_ = true;
  }
}

void CockpitView::OnDisable() { ShowHull(true); }

void CockpitView::OnLateFrame() {
  const AeroplaneController* plane = aircraft.Get();
  if (!plane) return;
  Turn(speedNeedle, std::clamp(plane->ForwardSpeed() / speedFullScale, 0.0f, 1.0f) * kDialSweepDegrees);
  // Only the fraction of a turn reaches the needle: 2300 m at 1000 m a turn gives 2.3, so 108
  // degrees. Below zero it stays at 0.
  const float turns = std::max(plane->Altitude(), 0.0f) / altitudeFullScale;
  Turn(altitudeNeedle, (turns - std::floor(turns)) * 360.0f);
  if (Entity* ball = horizonBall.Get()) {
    // The ball keeps the horizon level: it turns against the bank and drops as the nose rises.
    Transform& t = ball->GetTransform();
    t.localRotation = Transform::FromEuler({0.0f, 0.0f, glm::degrees(plane->RollAngle())});
    const float pitch = std::clamp(glm::degrees(plane->PitchAngle()) / 90.0f, -1.0f, 1.0f);
    t.localPosition = horizonRest_ + glm::vec3(0.0f, pitch * horizonTravel, 0.0f);
  }
  if (Entity* cluster = gauges.Get()) {
    const UiSystem* ui = GetRuntime().Service<UiSystem>();
    const glm::vec2 window = ui ? ui->WindowSize() : glm::vec2(16.0f, 9.0f);
    const float aspect = window.y > 0.0f ? window.x / window.y : 16.0f / 9.0f;
    // At 4:3 the scale is (1.333 - 0.9) / 0.7, about 0.62; at 16:9 the result exceeds 1 and is
    // held at full size.
    cluster->GetTransform().localScale =
        glm::vec3(std::clamp((aspect - hudCorners) / gaugesWidth, 0.3f, 1.0f));
  }
  if (Entity* lever = throttleLever.Get()) {
    lever->GetTransform().localPosition =
        leverRest_ + glm::vec3(0.0f, std::clamp(plane->Throttle(), 0.0f, 1.0f) * leverTravel, 0.0f);
  }
}

}  // namespace sky
