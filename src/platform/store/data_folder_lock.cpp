/*
 * Lets one process at a time claim a data folder. Acquire makes the folder, opens the lock file,
 * takes a non-blocking flock and records its process id there, returning either a lock object or
 * the reason it got none. The lock lives as long as the descriptor, which exactly one
 * DataFolderLock owns and closes.
 */
#include "platform/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace sky {

std::string FolderProblemInWords(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "read-only";
    case ENOSPC:
    case EDQUOT:
      return "disk full";
    case ENOTDIR:
    case EEXIST:
      return "a file is in the way of the folder";
    default:
      return std::strerror(error);
  }
}

DataFolderLockResult DataFolderLock::Acquire(const std::filesystem::path& folder) {
  DataFolderLockResult result;
  std::error_code created;
  std::filesystem::create_directories(folder, created);
  if (created) {
    result.cause = FolderProblemInWords(created.value());
    return result;
  }
  const std::filesystem::path file = folder / "skyfarer.lock";
  // There is no O_TRUNC, since that would erase a current holder's id before the lock is tried.
  // O_CLOEXEC keeps a launched program from inheriting the descriptor and with it the lock.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    result.cause = FolderProblemInWords(errno);
    return result;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      char text[32] = {};
      // The spare zero byte ends the text, and strtol stops at the newline: "4321\n" gives 4321.
      // An empty file leaves 0.
      if (::pread(fd, text, sizeof text - 1, 0) > 0) result.holderPid = std::strtol(text, nullptr, 10);
      result.outcome = Outcome::HeldByAnother;
    } else {
      result.cause = FolderProblemInWords(error);
    }
    ::close(fd);
    return result;
  }
  // The holder's process id, for the second game's message; writing it also proves the folder
  // takes new data (a full disk fails here, before anything of value is at stake).
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 ||
      ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()) || ::fsync(fd) != 0) {
    result.cause = FolderProblemInWords(errno);
    ::close(fd);
    return result;
  }
  result.outcome = Outcome::Locked;
  result.lock = DataFolderLock(fd);
  return result;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    // Closing drops the lock held so far; the source then gets -1 so its destructor cannot close
    // the descriptor again.
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace sky
