#include "content/aircraft_hud_link.h"

#include <algorithm>

#include "flight/aeroplane_controller.h"
#include "flight/button_controller.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

float AircraftHudLink::ApproachSpeedAxis() const {
  const auto* plane = GetEntity().GetComponent<AeroplaneController>();
  if (!plane || plane->m_MaxEnginePower <= 0.0f) return 1.0f;
  return std::clamp(approachPower / plane->m_MaxEnginePower, 0.0f, 1.0f);
}

void AircraftHudLink::OnStart() {
  auto* plane = GetEntity().GetComponent<AeroplaneController>();
  auto* buttons = GetRuntime().FindFirst<ButtonController>();
  if (!plane || !buttons) return;
  buttons->aeroplaneController = plane;
  buttons->Cameras.clear();
  for (const Ref<Entity>& camera : plane->Cameras) {
    if (camera) buttons->Cameras.emplace_back(camera->GetComponent<VirtualCamera>());
  }
}

}  // namespace sky
