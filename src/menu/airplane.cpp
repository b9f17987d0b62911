/*
 * Reads and writes the stored unlock flag of one aircraft; UnlockPlane leaves isUnlocked unchanged
 * until the next read.
 */
#include "menu/airplane.h"

#include "core/game_constants.h"

namespace sky {

int Airplane::IsAirplaneLocked() {
  isUnlocked = GameConstants::GetAirplaneUnlock(AirplaneNumber - 1);
  return isUnlocked;
}

void Airplane::UnlockPlane() { GameConstants::SetAirplaneUnlock(AirplaneNumber - 1, 1); }

}  // namespace sky
