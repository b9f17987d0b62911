#pragma once
// Static accessors of the player-data keys the game shares. Each call reads or writes exactly the
// key named, with its fixed default; nothing is cached, every call goes to the store. Composed keys
// are a prefix followed directly by the decimal number ("AirplaneUnlock4"). Increments are
// read-add-write on the stored value (defaults included) and never clamp.

#include <string>

namespace sky {

class GameConstants {
public:
  GameConstants() = delete;

  // Game mode: -1 free flight, 0 learner, 1 pick-and-drop, 2 air drop, 3 rescue, 4 racing, 5 bonus.
  static int GetModeSelected();
  static void SetModeSelected(int num);
  // Zero-based learner level to fly.
  static int GetLevelSelected();
  static void SetLevelSelected(int num);
  // 1 when learner level n (zero-based) is unlocked; level 0 is open until written otherwise.
  static int GetLearnerModeLevelUnlock(int LevelNumber);
  static void SetLearnerModeLevelUnlock(int LevelNumber, int isLock);
  // Last checkpoint passed in the current level; -1 none.
  static int GetLastCheckPoint();
  static void SetLastCheckPoint(int i);
  static void SetDefaultCheckPoint();
  static void IncrementLastCheckPoint();
  static int GetIsRevive();
  static void SetIsRevive(int i);
  // Best star rating (0: never finished) of learner level n (zero-based), for the level list.
  static int GetLearnerLevelBestStars(int LevelNumber);
  // A finished flight's stars: kept as the level's best when the flight was a learner level
  // that beat it; other modes keep no stars.
  static void RecordBestStars(int stars);
  // One-based aircraft number chosen in the hangar (default 5).
  static int GetAirPlaneSelected();
  static void SetAirPlaneSelected(int num);
  // Aircraft PlaneNumber + 1 is owned; callers pass aircraft number minus one (4 is owned by default).
  static int GetAirplaneUnlock(int PlaneNumber);
  static void SetAirplaneUnlock(int PlaneNumber, int isLock);

  static int GetGold();
  static void SetGold(int amount);
  static void IncrementGold(int amount);
  static int GetDiamond();
  static void SetDiamond(int amount);
  static void IncrementDiamond(int amount);
  static int GetXp();
  static void SetXp(int amount);
  static void IncrementXp(int amount);
  static int GetSpinner();
  static void SetSpinner(int amount);
  static void IncrementSpinner(int amount);
  static void DecrementSpinner();
  static int GetWing();
  static void SetWing(int amount);
  static void IncrementWing(int amount);

  // Progress (next zero-based level) in each career mode.
  static int GetPickAndDropLevelSelected();
  static void SetPickAndDropLevelSelected(int i);
  static void IncrementPickAndDropLevelSelected();
  static int GetAirDropLevelSelected();
  static void SetAirDropLevelSelected(int i);
  static void IncrementAirDropLevelSelected();
  static int GetRescueLevelSelected();
  static void SetRescueLevelSelected(int i);
  static void IncrementRescueLevelSelected();
  static int GetRacingLevelSelected();
  static void SetRacingLevelSelected(int i);
  static void IncrementRacingLevelSelected();
  static int GetBonusLevelSelected();
  static void SetBonusLevelSelected(int i);
  static void IncrementBonusLevelSelected();
  // The same progress by game mode (1 pick-and-drop .. 5 bonus): for any other mode the read gives
  // 0 and the writes change nothing.
  static int GetCareerLevelSelected(int mode);
  static void SetCareerLevelSelected(int mode, int i);
  static void IncrementCareerLevelSelected(int mode);

  // Rank-track reward n of the current stage collected (1) or not (0).
  static int GetFlightToGloryReward(int number);
  static void SetFlightToGloryRewardObtained(int number);
  static void SetFlightToGloryRewardReset(int number);

  static int GetTurnOnDailyMission();
  static void SetTurnOnDailyMission(int val);
  static int GetIsDailyMission();
  static void SetIsDailyMission(int val);
  static int GetDailyMissionCount();
  static void SetDailyMissionCount(int val);
  static void IncrementDailyMissionCount();
};

// Store keys, letter for letter: stored data of existing players depends on them.
namespace keys {
inline constexpr const char* kModeSelected = "ModeSelected";
inline constexpr const char* kLevelSelected = "LevelSelected";
inline constexpr const char* kLearnerModeLevelUnlock = "LeanrnerModeLevelUnlock";
inline constexpr const char* kPickAndDropLevelSelected = "PickAndDropLevelSelected";
inline constexpr const char* kAirDropLevelSelected = "AirDropLevelSelected";
inline constexpr const char* kRescueLevelSelected = "RescueLevelSelected";
inline constexpr const char* kRacingLevelSelected = "RacingLevelSelected";
inline constexpr const char* kBonusLevelSelected = "BonusLevelSelected";
inline constexpr const char* kLastCheckPoint = "LastCheckPoint";
inline constexpr const char* kIsRevive = "IsRevive";
inline constexpr const char* kAirPlaneSelected = "AirPlaneSelected";
inline constexpr const char* kAirplaneUnlock = "AirplaneUnlock";
inline constexpr const char* kGold = "Gold";
inline constexpr const char* kDiamond = "Diamond";
inline constexpr const char* kXp = "XP";
inline constexpr const char* kWing = "Wing";
inline constexpr const char* kSpinner = "Spinner";
inline constexpr const char* kFlightToGloryReward = "FlightToGloryReward";
inline constexpr const char* kDailyMissionTurnOn = "DailyMissionTurnOn";
inline constexpr const char* kDailyMission = "DailyMission";
inline constexpr const char* kDailyMissionCount = "DailyMissionCount";
// Keys of this game's own, beside the shared ones: a new name each, never a changed meaning.
inline constexpr const char* kLearnerLevelBestStars = "LearnerLevelBestStars";
// Keys owned by single components.
inline constexpr const char* kControltype = "Controltype";
inline constexpr const char* kAircraft = "Aircraft";
inline constexpr const char* kRewardDay = "Reward Day";
inline constexpr const char* kLastLogIn = "LastLogIn";
inline constexpr const char* kFirstrunDailyReward = "firstrunDailyReward";
inline constexpr const char* kNextRewardTime = "NextRewardTime";
inline constexpr const char* kUsername = "Username";
inline constexpr const char* kUserGender = "UserGender";
inline constexpr const char* kCoinsCount = "COINS_COUNT";
inline constexpr const char* kTimerKey = "TIMER_KEY";
inline constexpr const char* kStudentPilot = "FlightToGloryStages.StudentPilot";
inline constexpr const char* kAmateurPilot = "FlightToGloryStages.AmateurPilot";
inline constexpr const char* kTrainedPilot = "FlightToGloryStages.TrainedPilot";
inline constexpr const char* kExpertPilot = "FlightToGloryStages.ExpertPilot";

// A composed key: prefix followed directly by the decimal number, no separator.
inline std::string Composed(const char* prefix, int number) { return prefix + std::to_string(number); }
}  // namespace keys

}  // namespace sky
