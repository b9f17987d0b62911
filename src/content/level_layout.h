#pragma once
// The scene builder's part of assets/data/levels.json: where each level's objects go (the
// "layout" member of a level record, see content/level_catalog.h) and the free-flight maps
// (the top-level member "free_flight"). Positions are world metres (x east, y up, z north),
// headings degrees clockwise from +z.
//
// Level layout:
//   "layout": {
//     "start": { "runway": "09/27" }                       on the ground at that runway's
//            | { "position": [x, y, z], "heading": 270 }   take-off start, or in the air here
//     "show_objective": true,           optional, default true
//     "sky": "day",                     optional name of a sky of world.json
//     "aircraft": "breeze",             optional model id; default the record's GameplayAirplane
//     "route": [[x, y, z], ...],        checkpoint rings in flying order, at least 1
//     "finish": { "position": [x, y, z] }   a finish gate in the air
//             | { "landing": "09/27" },     touching down in that runway's landing zone;
//                                           its approach route is the automatic landing's
//     "opponents": [ { "aircraft": "corkscrew", "speed": 140, "offset": [x, y, z] } ],
//                                        optional: race opponents flying start, route and
//                                        finish at `speed` m/s, shifted by `offset`; a race
//                                        level also counts down before the start
//     "drops": [ { "after": 1, "count": 3, "start_delay": 0.2, "delay_between": 0.5 } ],
//                                        optional: crates released once route ring `after`
//                                        (zero-based) is passed, over a drop zone below it
//     "collectibles": [ { "kind": "star" | "wing" | "mine", "position": [x, y, z] } ],
//                                        mines turn to face the aircraft and count for nothing
//     "passengers": [[x, y, z], ...]     optional: people standing at these points
//   }
//
// Free-flight maps:
//   "free_flight": [ { "name": "Main island",
//                      "spawn": { "position": [x, y, z], "heading": 270 },
//                      "start_in_air": true, "sky": "day",
//                      "mission_points": [ { "type": "PickAndDrop", "offset": [x, y, z] }, ... ] } ]
//   mission point offsets are in the spawn point's frame (x right, z ahead); every map offers
//   each of the five mission types.
//
// Faults are DataErrors naming the file and the JSON pointer of the bad value.

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/data_node.h"
#include "content/data/mission_object_data.h"

namespace sky {

struct LayoutPoint {
  glm::vec3 position{0.0f};
  float headingDegrees = 0.0f;
};

struct OpponentLayout {
  std::string aircraft;
  float speed = 140.0f;    // m/s along the track
  glm::vec3 offset{0.0f};  // from the player's course
};

struct DropLayout {
  int after = 0;  // route ring index whose passing releases the crates
  int count = 3;
  float startDelay = 0.2f;    // real seconds
  float delayBetween = 0.5f;  // real seconds
};

enum class CollectibleKind { Star, Wing, Mine };

struct CollectibleLayout {
  CollectibleKind kind = CollectibleKind::Star;  // a mine only plays its sound when flown through
  glm::vec3 position{0.0f};
};

struct LevelLayout {
  std::string startRunway;                // non-empty: start on the ground there
  std::optional<LayoutPoint> startInAir;  // else: start flying here
  bool showObjective = true;
  std::string sky;
  std::string aircraft;
  std::vector<glm::vec3> route;
  std::optional<glm::vec3> finishGate;
  std::string finishRunway;  // non-empty: finish by landing there
  std::vector<OpponentLayout> opponents;
  std::vector<DropLayout> drops;
  std::vector<CollectibleLayout> collectibles;
  std::vector<glm::vec3> passengers;

  bool StartsInAir() const { return startInAir.has_value(); }
};

struct MissionPointLayout {
  data::MissionType type = data::MissionType::PickAndDrop;
  glm::vec3 offset{0.0f};
};

struct FreeFlightLayout {
  std::string name;
  LayoutPoint spawn;
  bool startInAir = true;
  std::string sky;
  std::vector<MissionPointLayout> missionPoints;
};

// Every layout of the file, by mode and level index, and the free-flight maps.
struct LevelLayouts {
  std::vector<std::vector<LevelLayout>> byMode;  // [mode 0..5][level index]
  std::vector<FreeFlightLayout> freeFlight;

  const LevelLayout* Find(int mode, int index) const;

  static LevelLayouts Load(const std::filesystem::path& file);
  static LevelLayouts Parse(std::string_view jsonText, const std::string& fileName);
  // The same from the file's parsed root.
  static LevelLayouts Read(const data::DataNode& root);
};

}  // namespace sky
