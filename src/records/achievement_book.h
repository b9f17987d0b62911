#pragma once
// The achievements the game offers, read from assets/data/achievements.json.
//
// File format (one JSON object):
//
//   {
//     "about": "...",                       optional string, ignored
//     "achievements": [                     required array, in the order the panel lists them
//       {
//         "id": "first_take_off",           required, unique, [a-z0-9_]+: the store key is
//                                           "Achievement." + id
//         "title": "Wheels up",             required non-empty string
//         "line": "Take off from a runway", required non-empty string: how to earn it
//         "kind": "take_off",               required, one of the kinds below
//         ...                               the kind's own member, where it has one
//       }
//     ]
//   }
//
// Kinds and what earns them:
//   "take_off"          leaving the ground under the pilot's own power
//   "learner_finished"  "count": int >= 1: that many learner levels finished
//   "learner_stars"     every learner level finished with five stars
//   "mode_finished"     "mode": int 1..5: every level of that career mode finished
//   "race_won"          "margin": number >= 0 (default 0): a race finished that many seconds ahead
//                       of the nearest opponent
//   "clean_flight"      a level finished without a scratch on the aircraft
//   "auto_landing"      "runway": string: an automatic landing on that runway ("09/27")
//   "aircraft_owned"    "aircraft": int >= 1: the aircraft of that number is in the hangar
//   "hangar"            every aircraft of the hangar owned
//
// Any other member, a wrong type, a value out of range or a repeated id is an
// AchievementDataError naming the file and the JSON pointer of the bad value.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace sky {

enum class AchievementKind {
  TakeOff,
  LearnerFinished,
  LearnerStars,
  ModeFinished,
  RaceWon,
  CleanFlight,
  AutoLanding,
  AircraftOwned,
  Hangar
};

struct AchievementDef {
  std::string id;
  std::string title;
  std::string line;
  AchievementKind kind = AchievementKind::TakeOff;
  int count = 1;        // learner_finished
  int mode = 0;         // mode_finished
  float margin = 0.0f;  // race_won, seconds
  std::string runway;   // auto_landing
  int aircraft = 0;     // aircraft_owned, one-based

  bool operator==(const AchievementDef&) const = default;
};

// "<file>: <json pointer>: <problem>".
class AchievementDataError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct AchievementBook {
  std::vector<AchievementDef> achievements;

  const AchievementDef* Find(const std::string& id) const;

  // Throws AchievementDataError.
  static AchievementBook Load(const std::filesystem::path& file);
  // `fileName` names the source in messages.
  static AchievementBook Parse(const nlohmann::json& document, const std::string& fileName);
};

}  // namespace sky
