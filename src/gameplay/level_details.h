#pragma once
// The authored record of one learner or career level: its mode and number, the pictures of its
// menu tile, the time limit that sets the star rating, its pay, its lock state, the aircraft it is
// flown in and its objective text. The menu's level tiles, the objective panel, scoring and the
// level manager all read the same record. Records are read from assets/data/levels.json by
// content/level_catalog.h, which documents the file format.

#include <string>

namespace sky {

// Game modes, as stored under "ModeSelected".
namespace game_mode {
inline constexpr int kFreeFlight = -1;
inline constexpr int kLearner = 0;
inline constexpr int kPickAndDrop = 1;
inline constexpr int kAirDrop = 2;
inline constexpr int kRescue = 3;
inline constexpr int kRacing = 4;
inline constexpr int kBonus = 5;
inline constexpr int kFirstCareer = kPickAndDrop;
inline constexpr int kLastCareer = kBonus;
}  // namespace game_mode

struct LevelDetails {
  int ModeNumber = 0;               // game mode of the level (game_mode above), 0..5
  int LevelNumber = 1;              // one-based number within its mode (store index + 1)
  std::string LevelSprite{};        // picture on the level tile (asset path; may be empty)
  std::string LevelNumberSprite{};  // number picture on the level tile (asset path; may be empty)
  int MaxLevelTime = 0;             // seconds; the time limit that sets the star rating
  int Gold = 0;                     // paid on completion
  int Xp = 0;                       // paid on completion
  int Wing = 0;                     // paid on completion
  int isUnlocked = 1;               // 1: playable. Learner records take it from the store (LoadIsLevelLocked)
  std::string MainMenuAirplaneModel{};  // aircraft model id shown in the menu for this level (may be empty)
  std::string GameplayAirplane{};       // aircraft model id spawned when the level has no aircraft of its own
  std::string LevelObjective{};         // objective text shown before the flight

  // Learner records (ModeNumber 0): isUnlocked = the stored unlock flag of index LevelNumber - 1.
  // Other modes keep the authored value. Reads the live runtime's store.
  void LoadIsLevelLocked();
};

}  // namespace sky
