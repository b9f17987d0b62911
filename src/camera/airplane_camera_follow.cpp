/*
 * Raises and lowers the follow camera with the pitch input in flight, and eases it back to its
 * starting height near the ground or when the input is released. OnFrame gathers input into
 * `pitch` and `targetYOffset`; OnPhysicsStep moves the real offset towards that target.
 */
#include "camera/airplane_camera_follow.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "flight/flight_links.h"
#include "platform/input/virtual_axes.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

constexpr float kGroundAltitude = 15.0f;

// True only when the value is 0 for all practical purposes (the usual relative test against 0).
bool ApproximatelyZero(float value) {
  return std::abs(value) <
         std::max(0.000001f * std::abs(value), std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

AeroplaneController& AirplaneCameraFollow::FindAeroplaneParent() const {
  if (auto* plane = GetEntity().GetComponentInParent<AeroplaneController>()) return *plane;
  throw std::logic_error(" AeroplaneContoller not found in object hierarchy");
}

void AirplaneCameraFollow::OnStart() {
  try {
    airplaneController = &FindAeroplaneParent();
  } catch (const std::logic_error& error) {
    spdlog::error("{} on '{}'", error.what(), GetEntity().Name());
    // Without a plane there is nothing to follow, so the component switches itself off after
    // logging.
    SetEnabled(false);
    return;
  }
  gameManager = Find<FlightGameManager>();
  transposer = GetEntity().GetComponent<VirtualCamera>();
  if (transposer) originalYOffset = transposer->transposer.followOffset.y;
}

void AirplaneCameraFollow::OnFrame() {
  Runtime& runtime = GetRuntime();
  const FlightGameManager* manager = gameManager.Get();
  const bool buttonLayout = manager && manager->IsJoystickOrButton() != 0;
  float value = 0.0f;
  if (buttonLayout) {
    if (auto* buttons = runtime.Service<VirtualAxes>()) value = buttons->GetAxis("Vertical");
  } else if (auto* joystick = runtime.Service<JoystickAxes>()) {
    value = -joystick->GetAxis("Vertical");
  }
  pitch = value;
  // Input adds up frame by frame. Clamping the sum itself means a reversed input takes effect at
  // once, with no excess to unwind.
  targetYOffset = std::clamp(targetYOffset + value, minYOffset, maxYOffset);
}

void AirplaneCameraFollow::OnPhysicsStep() {
  if (!transposer || !airplaneController) return;
  const float dt = GetTime().DeltaTime();
  float& y = transposer->transposer.followOffset.y;
  if (airplaneController->Altitude() > kGroundAltitude) {
    // The factor is the share of the gap closed in this step: speed 2 at 0.02 s closes 4 %.
    // Capping it at 1 prevents overshoot on long steps.
    y += (targetYOffset - y) * std::clamp(yOffsetChangeSpeed * dt, 0.0f, 1.0f);
    if (!ApproximatelyZero(pitch)) return;
  }
  y += (originalYOffset - y) * std::clamp(yOffsetChangeSpeedReturn * dt, 0.0f, 1.0f);
  // The target follows the returning offset, so the next input continues from where the camera is
  // instead of jumping to an old target.
  targetYOffset = y;
}

}  // namespace sky
