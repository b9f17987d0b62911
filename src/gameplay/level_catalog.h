#pragma once
// Every learner and career level record, read from assets/data/levels.json. The main menu reads
// the learner records for its level list; the gameplay scene builder reads each record with its
// layout to build the level objects; the level manager of each level object holds its record.
//
// File format (one JSON object):
//
//   {
//     "levels": [
//       {
//         "ModeNumber": 0,                     required int 0..5: 0 learner, 1 pick-and-drop,
//                                              2 air drop, 3 rescue, 4 racing, 5 bonus
//         "LevelNumber": 1,                    required int: one-based number within its mode;
//                                              the k-th record of a mode in file order must be k
//         "LevelSprite": "ui/levels/l1.png",   optional string, default "": tile picture
//         "LevelNumberSprite": "ui/n/1.png",   optional string, default "": tile number picture
//         "MaxLevelTime": 120,                 required int >= 0: seconds, sets the star rating
//         "Gold": 100, "Xp": 20, "Wing": 5,    required ints >= 0: paid on completion
//         "isUnlocked": 1,                     optional 0 or 1, default 1 (learner records take
//                                              it from the store instead)
//         "MainMenuAirplaneModel": "trainer",  optional string, default "": model id shown in the menu
//         "GameplayAirplane": "trainer",       optional string, default "": model id flown when the
//                                              level places no aircraft of its own
//         "LevelObjective": "Take off ...",    required string: shown before the flight
//         "layout": { ... }                    optional object: the level's objects (start point,
//                                              checkpoints, opponents, ...), read by the scene
//                                              builder, not here
//       }
//     ],
//     ...                                      other top-level members belong to the scene
//                                              builder (free-flight maps, prizes) and are not read here
//   }
//
// Any other member of a level record, a wrong type, a value out of range or a number out of order
// is a LevelDataError naming the file and the JSON pointer of the bad value.

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/level_details.h"

namespace sky {

// "<file>: <json pointer>: <problem>" ("<file>: <problem>" for faults of the whole file).
class LevelDataError : public std::runtime_error {
public:
  LevelDataError(const std::string& file, const std::string& jsonPath, const std::string& problem);
  const std::string& File() const { return file_; }
  const std::string& JsonPath() const { return jsonPath_; }

private:
  std::string file_;
  std::string jsonPath_;
};

// One record with the scene builder's part of it.
struct LevelEntry {
  LevelDetails details;
  nlohmann::json layout = nlohmann::json::object();  // the record's "layout" (empty object when absent)
  std::string jsonPath;                              // "/levels/<i>", for the builder's own errors
};

class LevelCatalog {
public:
  static constexpr int kModeCount = 6;  // modes 0..5 have records; free flight has none

  // Reads and checks the file; LevelDataError on any fault.
  static LevelCatalog Load(const std::filesystem::path& file);
  // The same from text; `fileName` names it in errors.
  static LevelCatalog Parse(std::string_view jsonText, const std::string& fileName);

  // The records of a mode in level order (index = LevelNumber - 1); empty for free flight and
  // unknown modes.
  const std::vector<LevelEntry>& Levels(int mode) const;
  // Record `index` (zero-based) of `mode`, or null.
  const LevelEntry* Find(int mode, int index) const;
  // Just the records of a mode, in order.
  std::vector<LevelDetails> Details(int mode) const;
  const std::string& FileName() const { return fileName_; }

private:
  std::array<std::vector<LevelEntry>, kModeCount> byMode_;
  std::string fileName_;
};

}  // namespace sky
