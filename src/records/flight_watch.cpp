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
  // A runway's landing zone is named for it ("LandingZone 09/27", the world builder's naming).
  constexpr std::string_view kPrefix = "LandingZone ";
  const std::string_view name = other.Name();
  if (!name.starts_with(kPrefix)) return;
  if (auto board = Find<AchievementBoard>())
    board->ReportAutoLanding(std::string(name.substr(kPrefix.size())));
}

}  // namespace sky
