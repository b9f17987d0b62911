#pragma once
// A recorded flight: the aircraft's pose at every physics step from the start of play, small
// enough to keep one per level (20 bytes a step, about 60 KB a minute). The best run of a level is
// kept as a ghost file in the data folder:
//
//   <data folder>/ghosts/<mode>-<level index>.ghost, little-endian:
//     "SKYGHOST"                 8 bytes
//     u32 version                kTapeVersion; a newer file is refused, not guessed at
//     i32 mode, i32 level        the level the run was flown in
//     f32 step                   seconds between samples (the physics step)
//     f32 finish                 the run's time as the result panel showed it
//     u32 n, n bytes             the aircraft model's id
//     u32 count                  samples, then count x { f32 x, y, z; i16 qx, qy, qz, qw }
//     u32 checksum               FNV-1a of every byte before it
//
// Saving writes a temporary file beside the ghost, syncs it and renames it over the old one, so a
// crash or a full disk leaves the old ghost or the new one, never half of either. A save in play
// may leave the sync until after the rename (TapeSync::Later, then SyncToDisk off the frame): a
// crash or kill still leaves one whole ghost, and a power loss before the sync at worst a damaged
// one, which the checksum refuses.

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace sky {

inline constexpr std::uint32_t kTapeVersion = 1;

struct TapePose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A ghost file that cannot be used: "<path>: <problem>".
class TapeFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// When a saved ghost reaches the disk: synced before it replaces the old one, or left to the
// caller's SyncToDisk.
enum class TapeSync { BeforeRename, Later };

struct FlightTape {
  int mode = 0;
  int level = 0;
  float step = 0.02f;
  float finish = 0.0f;
  std::string model;
  std::vector<TapePose> samples;

  float Duration() const { return samples.empty() ? 0.0f : step * static_cast<float>(samples.size() - 1); }
  // The pose `seconds` after the first sample, between the two samples around it; held at the ends.
  TapePose PoseAt(float seconds) const;
  // World velocity at `seconds`, from the samples around it (m/s).
  glm::vec3 VelocityAt(float seconds) const;

  // Bytes of the file format above.
  std::vector<std::uint8_t> Encode() const;
  // Throws TapeFileError naming `source`.
  static FlightTape Decode(const std::vector<std::uint8_t>& bytes, const std::string& source);

  // Atomic replace (see above); throws TapeFileError when the disk refuses.
  void Save(const std::filesystem::path& file, TapeSync sync = TapeSync::BeforeRename) const;
  // Throws TapeFileError: unreadable, not a ghost file, a newer version, cut short, damaged.
  static FlightTape Load(const std::filesystem::path& file);
};

// Syncs a saved `file` and the folder that names it to disk; throws TapeFileError when the disk
// refuses. Safe on any thread.
void SyncToDisk(const std::filesystem::path& file);

// Where the ghost of a level lives in `dataFolder`.
std::filesystem::path GhostFile(const std::filesystem::path& dataFolder, int mode, int level);

}  // namespace sky
