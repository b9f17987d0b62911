#pragma once
// What level play needs from parts of the game built elsewhere: the records of scored flights
// (reward bundles and their chest reveal are in rewards/, the story's roles in
// story/story_roles.h). Each is a role: an abstract interface the owning component implements
// alongside Component. Level play finds a role with Find (the first
// active one in the loaded scenes) or on a given entity (FindOn), and skips the call, or takes the
// path the game takes when the feature says no, while nothing implements it. Nothing here changes
// when those parts arrive.

#include "platform/scene/find.h"

namespace sky {

// Best times, ghosts and achievements: told how each scored flight ended. Scoring calls it once per
// result, after paying, before the result panel shows (so the panel can name the best time).
class LevelRecords {
public:
  virtual ~LevelRecords() = default;
  // A completed level (not a daily mission), `seconds` as the result panel shows it.
  virtual void LevelCompleted(float seconds, int stars) = 0;
  virtual void LevelLost() = 0;
};

}  // namespace sky
