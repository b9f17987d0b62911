/*
 * Turns the player's entry into a mission offer, and maps mission types to game modes case by case
 * because the two numberings differ.
 */
#include "gameplay/mission_check_point.h"

#include "gameplay/game_manager.h"
#include "platform/scene/entity.h"

namespace sky {

// Racing is type 2 but mode 4, while AirDrop is type 4 but mode 2, so the two values must not be
// interchanged.
int MissionCheckPoint::ModeFor(int missionType) {
  switch (missionType) {
    case PickAndDrop:
      return 1;
    case Bonus:
      return 5;
    case Racing:
      return 4;
    case Rescue:
      return 3;
    case AirDrop:
      return 2;
    default:
      return -1;
  }
}

void MissionCheckPoint::OnTriggerEnter(Entity& other) {
  if (!other.CompareTag("Player")) return;
  if (auto game = GameManager::GetInstance()) game->ShowMissionObjective(missionType);
}

}  // namespace sky
