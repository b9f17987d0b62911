#pragma once
// What the story places in each level, read from assets/data/story.json: the intro dialogue, the
// onboarding hints of the learner levels, the completion cinematics, the race opponents' speed
// band and the scripted hazards. Points along a level's course are given by its route rings:
// `after_ring` i (-1 the start point) and `along` the share of the way to the next ring (or the
// finish). Faults are DataErrors naming the file and the JSON pointer of the bad value.
//
//   "briefing": { "position": [x, y, z], "heading": 0 }   where the pilot and controller stand
//   "levels": [ { "mode": 0, "level": 1,                  one-based level number
//     "closed_throttle": true,       the level starts with the speed slider at 0
//     "dialogue": [ { "speaker": "controller" | "pilot", "text": "...",
//                     "clip": "sounds/briefing/....ogg",   the line spoken (tools/make_sounds.sh)
//                     "ack": "Gotit" | "Affarmative" | "RogerThat" | "CopyThat" } ],
//     "hints": [ { "kind": "Throttle" ..., "delay": 1.5 }                  one on the level root,
//                                                                           shown after a delay
//              | { "kind": "TakeOff", "after_ring": -1, "along": 0.2,
//                  "size": [220, 220, 90] } ],                              or flown into
//     "cinematics": [ { "shot": "flyby" | "climb", "speed": 60, "seconds": 6 } ],
//                                     played in order after the level's finish (chained)
//     "race": { "min_share": 0.8, "max_share": 1.08, "acceleration": 6 },
//                                     opponents' speed band as shares of their authored speed
//     "missiles": [ { "after_ring": 0, "along": 0.6, "from": [dx, dy, dz], "speed": 70 } ],
//                                     a target beside the course at the point, the missile
//                                     launched from `from` (metres from the target) once ring
//                                     `after_ring` is passed
//     "explosions": [ { "after_ring": 1, "along": 0.5, "offset": [dx, dy, dz], "count": 4,
//                       "start_delay": 0.3, "delay_between": 0.5, "rockets": 3,
//                       "rocket_delay": 0.8, "rocket_between": 0.4 } ],
//                                     a row of fuel tanks going up one after another and rockets
//                                     leaving their rack, once ring `after_ring` is passed
//     "ride_along": { "after_ring": 2, "along": 0.5 }   a moving cloud-lift that carries the
//                                     aircraft a little way and lets it go
//   } ]

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/sound_controller.h"
#include "story/onboarding_manager.h"

namespace sky {

// A point on a level's course: `along` of the way from ring `afterRing` (-1: the start) to the next.
struct CoursePoint {
  int afterRing = -1;
  float along = 0.5f;
};

struct HintPlacement {
  OnBoardingType kind = OnBoardingType::Throttle;
  bool onRoot = true;                     // shown a delay after play starts; else flown into
  float delay = 2.0f;                     // real seconds (root hints)
  CoursePoint at;                         // volume hints
  glm::vec3 size{220.0f, 220.0f, 90.0f};  // the volume across, up and along the course
};

struct DialogueLine {
  enum class Speaker { Controller, Pilot };
  Speaker speaker = Speaker::Controller;
  std::string text;
  std::string clip;  // asset path of the spoken line; empty: none
  std::optional<SoundController::PilotAffarmativeSound> ack;
};

struct CinematicShot {
  enum class Kind { Flyby, Climb };
  Kind kind = Kind::Flyby;
  float speed = 60.0f;   // m/s along the track
  float seconds = 6.0f;  // length of the track at that speed
};

struct RaceBand {
  float minShare = 0.8f;
  float maxShare = 1.08f;
  float acceleration = 6.0f;  // m/s per second
};

struct MissilePlacement {
  CoursePoint at;
  glm::vec3 from{0.0f, 120.0f, -400.0f};
  float speed = 70.0f;
};

struct ExplosionPlacement {
  CoursePoint at;
  glm::vec3 offset{250.0f, 0.0f, 0.0f};  // beside the course, metres (x across, z along)
  int count = 4;
  float startDelay = 0.3f, delayBetween = 0.5f;
  int rockets = 3;
  float rocketDelay = 0.8f, rocketBetween = 0.4f;
};

struct LevelStory {
  bool closedThrottle = false;
  std::vector<DialogueLine> dialogue;
  std::vector<HintPlacement> hints;
  std::vector<CinematicShot> cinematics;
  std::optional<RaceBand> race;
  std::vector<MissilePlacement> missiles;
  std::vector<ExplosionPlacement> explosions;
  std::optional<CoursePoint> rideAlong;
};

struct StoryData {
  glm::vec3 briefingPosition{0.0f};
  float briefingHeading = 0.0f;
  std::map<std::pair<int, int>, LevelStory> levels;  // by mode and zero-based level index

  // The level's story; null when it has none.
  const LevelStory* Find(int mode, int index) const;

  static StoryData Load(const std::filesystem::path& file);
  static StoryData Parse(std::string_view jsonText, const std::string& fileName);
  // The game's story file, read once; empty (with the reason logged) when it cannot be read.
  static const StoryData& Shared();
};

// The hint kind called `name` in the data files ("Throttle", "TakeOff", ...).
std::optional<OnBoardingType> HintKindNamed(std::string_view name);

}  // namespace sky
