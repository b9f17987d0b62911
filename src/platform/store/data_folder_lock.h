#pragma once

// One running game per player data folder: an advisory lock on "<folder>/skyfarer.lock", held
// for the whole run and released by the system however the game ends (a kill included). Two
// games on one save would each keep their own copy of the values in memory and overwrite each
// other's progress.

#include <filesystem>
#include <optional>
#include <string>

namespace sky {

struct DataFolderLockResult;

class DataFolderLock {
public:
  enum class Outcome { Locked, HeldByAnother, Unusable };
  // Creates the folder if needed and takes its lock without waiting.
  static DataFolderLockResult Acquire(const std::filesystem::path& folder);

  DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct DataFolderLockResult {
  DataFolderLock::Outcome outcome = DataFolderLock::Outcome::Unusable;
  std::optional<DataFolderLock> lock;  // when Locked
  std::string cause;                   // Unusable: "permission denied", "read-only", "disk full", ...
  long holderPid = 0;                  // HeldByAnother: the other game's process id, 0 if unknown
};

// A file-system error number in a player's words: "permission denied", "read-only", "disk full".
std::string FolderProblemInWords(int error);

}  // namespace sky
