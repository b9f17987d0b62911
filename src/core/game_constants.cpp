/*
 * Turns the accessors into reads and writes of named store keys. Three local helpers carry all the
 * traffic: one reads with a fallback, one writes, and one adds by reading and writing back. The
 * fallback is repeated at each call, so a getter and its matching increment must name the same
 * one. Career progress can be reached by its own accessors or by mode number, and both ways end at
 * the same key.
 */
#include "core/game_constants.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "core/player_data.h"

namespace sky {
namespace {

int Read(const std::string& key, int fallback) { return PlayerData().GetInt(key, fallback); }
void Write(const std::string& key, int value) { PlayerData().SetInt(key, value); }
// Read-add-write with no clamping at zero; the sum stops at the 32-bit limits instead of
// overflowing, which would be undefined and would turn a huge balance negative.
void Add(const std::string& key, int fallback, int amount) {
  // The cast comes before the addition, so the sum is formed in 64 bits: 2147483000 + 1000 gives
  // 2147484000, and the clamp below stores 2147483647.
  const long long sum = static_cast<long long>(Read(key, fallback)) + amount;
  Write(key, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

// The progress key of each career mode, by mode number; null for free flight and learner.
const char* CareerLevelKey(int mode) {
  // The position in the array is the mode number, so the order must follow the modes: slot 1 is
  // pick-and-drop, slot 5 bonus. Slot 0, learner, holds null because that mode has no career key.
  static constexpr const char* kKeys[] = {nullptr,
                                          keys::kPickAndDropLevelSelected,
                                          keys::kAirDropLevelSelected,
                                          keys::kRescueLevelSelected,
                                          keys::kRacingLevelSelected,
                                          keys::kBonusLevelSelected};
  // The range test runs before the array is indexed: -1 and 6 both give null, and 0 gives the null
  // stored in slot 0.
  return mode >= 0 && mode < static_cast<int>(std::size(kKeys)) ? kKeys[mode] : nullptr;
}

}  // namespace

int GameConstants::GetModeSelected() { return Read(keys::kModeSelected, 0); }
void GameConstants::SetModeSelected(int num) { Write(keys::kModeSelected, num); }

int GameConstants::GetLevelSelected() { return Read(keys::kLevelSelected, 0); }
void GameConstants::SetLevelSelected(int num) { Write(keys::kLevelSelected, num); }

int GameConstants::GetIsRevive() { return Read(keys::kIsRevive, 0); }
void GameConstants::SetIsRevive(int i) { Write(keys::kIsRevive, i); }

int GameConstants::GetLearnerLevelBestStars(int LevelNumber) {
  return Read(keys::Composed(keys::kLearnerLevelBestStars, LevelNumber), 0);
}
void GameConstants::RecordBestStars(int stars) {
  // A daily mission is left out even when the stored mode is learner. With no mode stored the
  // getter gives 0, so the flight counts as a learner one.
  if (GetModeSelected() != 0 || GetIsDailyMission() == 1) return;
  const int level = GetLevelSelected();
  // The negative test comes first, so no key with a minus sign is composed. An equal result writes
  // nothing, and 0 stars never beats the default 0.
  if (level < 0 || stars <= GetLearnerLevelBestStars(level)) return;
  Write(keys::Composed(keys::kLearnerLevelBestStars, level), stars);
}

// Default aircraft 5 goes with unlock index 5 - 1 = 4, the one open by default; change both
// together, or a new player starts with an aircraft that is not owned.
int GameConstants::GetAirPlaneSelected() { return Read(keys::kAirPlaneSelected, 5); }
void GameConstants::SetAirPlaneSelected(int num) { Write(keys::kAirPlaneSelected, num); }

int GameConstants::GetGold() { return Read(keys::kGold, 0); }
void GameConstants::SetGold(int amount) { Write(keys::kGold, amount); }
void GameConstants::IncrementGold(int amount) { Add(keys::kGold, 0, amount); }

int GameConstants::GetDiamond() { return Read(keys::kDiamond, 0); }
void GameConstants::SetDiamond(int amount) { Write(keys::kDiamond, amount); }
void GameConstants::IncrementDiamond(int amount) { Add(keys::kDiamond, 0, amount); }

int GameConstants::GetXp() { return Read(keys::kXp, 0); }
void GameConstants::SetXp(int amount) { Write(keys::kXp, amount); }
void GameConstants::IncrementXp(int amount) { Add(keys::kXp, 0, amount); }

int GameConstants::GetSpinner() { return Read(keys::kSpinner, 1); }
void GameConstants::SetSpinner(int amount) { Write(keys::kSpinner, amount); }
// The fallback 1 must match GetSpinner: on an empty store, adding 2 gives 1 + 2 = 3, where a
// fallback of 0 would store 2.
void GameConstants::IncrementSpinner(int amount) { Add(keys::kSpinner, 1, amount); }

int GameConstants::GetWing() { return Read(keys::kWing, 0); }
void GameConstants::SetWing(int amount) { Write(keys::kWing, amount); }
void GameConstants::IncrementWing(int amount) { Add(keys::kWing, 0, amount); }

int GameConstants::GetTurnOnDailyMission() { return Read(keys::kDailyMissionTurnOn, 0); }
void GameConstants::SetTurnOnDailyMission(int val) { Write(keys::kDailyMissionTurnOn, val); }

int GameConstants::GetIsDailyMission() { return Read(keys::kDailyMission, 0); }
void GameConstants::SetIsDailyMission(int val) { Write(keys::kDailyMission, val); }

// On an empty store this takes the default 1 down to 0; a further call stores -1, so test the
// count before calling.
void GameConstants::DecrementSpinner() { Add(keys::kSpinner, 1, -1); }

int GameConstants::GetPickAndDropLevelSelected() { return Read(keys::kPickAndDropLevelSelected, 0); }
void GameConstants::SetPickAndDropLevelSelected(int i) { Write(keys::kPickAndDropLevelSelected, i); }
void GameConstants::IncrementPickAndDropLevelSelected() { Add(keys::kPickAndDropLevelSelected, 0, 1); }

int GameConstants::GetAirDropLevelSelected() { return Read(keys::kAirDropLevelSelected, 0); }
void GameConstants::SetAirDropLevelSelected(int i) { Write(keys::kAirDropLevelSelected, i); }
void GameConstants::IncrementAirDropLevelSelected() { Add(keys::kAirDropLevelSelected, 0, 1); }

int GameConstants::GetRescueLevelSelected() { return Read(keys::kRescueLevelSelected, 0); }
void GameConstants::SetRescueLevelSelected(int i) { Write(keys::kRescueLevelSelected, i); }
void GameConstants::IncrementRescueLevelSelected() { Add(keys::kRescueLevelSelected, 0, 1); }

int GameConstants::GetRacingLevelSelected() { return Read(keys::kRacingLevelSelected, 0); }
void GameConstants::SetRacingLevelSelected(int i) { Write(keys::kRacingLevelSelected, i); }
void GameConstants::IncrementRacingLevelSelected() { Add(keys::kRacingLevelSelected, 0, 1); }

int GameConstants::GetBonusLevelSelected() { return Read(keys::kBonusLevelSelected, 0); }
void GameConstants::SetBonusLevelSelected(int i) { Write(keys::kBonusLevelSelected, i); }
void GameConstants::IncrementBonusLevelSelected() { Add(keys::kBonusLevelSelected, 0, 1); }

int GameConstants::GetCareerLevelSelected(int mode) {
  const char* key = CareerLevelKey(mode);
  return key ? Read(key, 0) : 0;
}
void GameConstants::SetCareerLevelSelected(int mode, int i) {
  if (const char* key = CareerLevelKey(mode)) Write(key, i);
}
// Modes 1 to 5 share their keys with the named increments, so calling both for one finished level
// advances progress by two.
void GameConstants::IncrementCareerLevelSelected(int mode) {
  if (const char* key = CareerLevelKey(mode)) Add(key, 0, 1);
}

// Learner level 0 and aircraft number 5 (key index 4) are open from the start; the default is
// computed at read time, so once a key is written its stored value wins.
int GameConstants::GetLearnerModeLevelUnlock(int LevelNumber) {
  return Read(keys::Composed(keys::kLearnerModeLevelUnlock, LevelNumber), LevelNumber == 0 ? 1 : 0);
}
// isLock is the value the getter gives back: 1 opens the level and 0 closes it, level 0 included,
// since a stored value replaces the default.
void GameConstants::SetLearnerModeLevelUnlock(int LevelNumber, int isLock) {
  Write(keys::Composed(keys::kLearnerModeLevelUnlock, LevelNumber), isLock);
}

int GameConstants::GetAirplaneUnlock(int PlaneNumber) {
  return Read(keys::Composed(keys::kAirplaneUnlock, PlaneNumber), PlaneNumber == 4 ? 1 : 0);
}
void GameConstants::SetAirplaneUnlock(int PlaneNumber, int isLock) {
  Write(keys::Composed(keys::kAirplaneUnlock, PlaneNumber), isLock);
}

int GameConstants::GetLastCheckPoint() { return Read(keys::kLastCheckPoint, -1); }
void GameConstants::SetLastCheckPoint(int i) { Write(keys::kLastCheckPoint, i); }
void GameConstants::SetDefaultCheckPoint() { Write(keys::kLastCheckPoint, -1); }
// From -1 the first call stores 0 and the next 1, so the value works as a zero-based checkpoint
// index.
void GameConstants::IncrementLastCheckPoint() { Add(keys::kLastCheckPoint, -1, 1); }

int GameConstants::GetFlightToGloryReward(int number) {
  return Read(keys::Composed(keys::kFlightToGloryReward, number), 0);
}
void GameConstants::SetFlightToGloryRewardObtained(int number) {
  Write(keys::Composed(keys::kFlightToGloryReward, number), 1);
}
// Writes 0, the same value an unwritten key reads as, so the reward counts as not collected again.
void GameConstants::SetFlightToGloryRewardReset(int number) {
  Write(keys::Composed(keys::kFlightToGloryReward, number), 0);
}

int GameConstants::GetDailyMissionCount() { return Read(keys::kDailyMissionCount, -1); }
void GameConstants::SetDailyMissionCount(int val) { Write(keys::kDailyMissionCount, val); }
void GameConstants::IncrementDailyMissionCount() { Add(keys::kDailyMissionCount, -1, 1); }

}  // namespace sky
