#pragma once
// The best finishing time of every learner and career level, in the player data: one float of
// seconds per level under a per-mode prefix followed by the zero-based level index
// ("LearnerLevelBestTime"3, "RacingBestTime"0, ...). An absent key means the level was never
// finished. The time is the one the result panel shows (scene start to completion).

#include <optional>
#include <string>

namespace sky::best_times {

// The stored best of level `index` of `mode` (0..5); none when never finished or out of range.
std::optional<float> Get(int mode, int index);
// Keeps `seconds` when it beats the stored best (or there is none); true when it was kept.
// Modes outside 0..5, negative indices and broken times keep nothing.
bool Record(int mode, int index, float seconds);
// "best 0:41": whole seconds, minutes without padding ("best 12:05").
std::string Label(float seconds);
// The store key of a level's best time (empty outside 0..5).
std::string Key(int mode, int index);

}  // namespace sky::best_times
