#include "records/flight_watch.h"

#include <string_view>

#include "flight/aeroplane_controller.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"
#include "records/achievement_board.h"

namespace sky {

void FlightWatch::OnPhysicsStep() {
  if (tookOff_) return;
  const auto* plane = GetEntity().GetComponent<AeroplaneController>();
  if (!plane || plane->IsAirplaneDestroyed()) return;
  const float altitude = plane->Altitude();
  if (altitude < groundedBelow) grounded_ = true;
  // A start in the air is no take-off: the aircraft must have stood on the ground first.
  if (grounded_ && altitude > airborneAbove) {
    tookOff_ = true;
    if (auto board = Find<AchievementBoard>()) board->ReportTakeOff();
  }
}

void FlightWatch::OnTriggerEnter(Entity& other) {
  if (!other.CompareTag("Landing")) return;
  // The landing zone sits under "Landing <runway>" (the world builder's naming).
  const Entity* aids = other.Parent();
  constexpr std::string_view kPrefix = "Landing ";
  if (!aids || !std::string_view(aids->Name()).starts_with(kPrefix)) return;
  const std::string runway(std::string_view(aids->Name()).substr(kPrefix.size()));
  if (auto board = Find<AchievementBoard>()) board->ReportAutoLanding(runway);
}

}  // namespace sky
