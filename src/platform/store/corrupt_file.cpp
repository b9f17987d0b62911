/*
 * Gives an unreadable save file a new, unused name beside the old one, which frees the old name
 * for a fresh store. The main file moves first and a failure there throws before its sidecars are
 * touched; the sidecars then follow under names built from the same target.
 */
#include "platform/store/corrupt_file.h"

#include <fmt/format.h>

#include <ctime>
#include <string>

#include "platform/store/player_store.h"

namespace sky {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  // += joins the text directly, where /= would start a new path component.
  result += suffix;
  return result;
}

fs::path CorruptCopyName(const fs::path& file, std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

  const fs::path base = WithSuffix(file, fmt::format(".corrupt-{}", stamp));
  fs::path candidate = base;
  // symlink_status looks at the link itself, so a dangling symlink still counts as a taken name.
  for (int n = 1; fs::exists(fs::symlink_status(candidate)); ++n) {
    candidate = WithSuffix(base, fmt::format("-{}", n));
  }
  return candidate;
}

fs::path MoveAsideCorrupt(const fs::path& file, std::chrono::system_clock::time_point when) {
  const fs::path target = CorruptCopyName(file, when);
  std::error_code error;
  fs::rename(file, target, error);
  if (error) {
    throw StoreError(fmt::format("Player data file {} is unreadable and could not be moved to {}: {}",
                                 file.string(), target.string(), error.message()));
  }
  for (const char* sidecar : {"-wal", "-journal"}) {
    const fs::path from = WithSuffix(file, sidecar);
    // An empty one holds nothing (checking the file may have just made it). One that cannot
    // move is deleted before the fresh store opens (see store_file.cpp).
    if (fs::exists(from, error) && fs::file_size(from, error) > 0 && !error) {
      // The suffix goes after the whole new name, so the database and its log still match.
      fs::rename(from, WithSuffix(target, sidecar), error);
    }
  }
  return target;
}

}  // namespace sky
