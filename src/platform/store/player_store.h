#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_migration.h"

namespace sky {

// The player's saved data: typed values under exact string keys, kept in one SQLite file.
// Every set is committed at once, so it survives a crash or kill of the game; Flush() makes it
// survive a power loss too. Reads come from memory. Main thread only.
//
// Sets made inside a change (StoreChange, below) are committed together: a kill or a failed
// write leaves all of them or none. A write the disk refuses (full, read-only, locked, I/O
// error) is kept in memory and retried, with backoff, by RetryPending() and at every Flush(),
// until it lands; SaveProblem() says in plain words what is wrong meanwhile.
class PlayerStore {
public:
  enum class ValueType { Int, Float, String };
  struct Entry {
    std::string key;
    ValueType type;
    std::string valueText;  // int in decimal, float in shortest exact form, string as stored
  };

  // Opens or creates the store file, creating its parent folders. A file that is not a healthy
  // store of ours is renamed to "<file>.corrupt-YYYYMMDD-HHMMSS[-N]" (one error line names both
  // paths) and a fresh store replaces it; an empty file is simply replaced. Throws StoreError,
  // naming the path, when the folder cannot be created or the file cannot be opened at all.
  // A save from an older version of the game is brought up to date in one transaction first
  // (GameStoreHistory); one from a newer version throws StoreError saying so and is left
  // untouched, so the game can play on without saving and the newer game still finds it.
  static std::unique_ptr<PlayerStore> Open(const std::filesystem::path& file);
  // Open with another history of the file's versions, for testing migrations.
  static std::unique_ptr<PlayerStore> Open(const std::filesystem::path& file, const StoreHistory& history);
  // A store with no file, for a game that cannot save: every value lives for this session only.
  // `reason` says why, for the player ("/home/ada/.local/share/skyfarer: read-only").
  static std::unique_ptr<PlayerStore> OpenWithoutFile(std::string reason);
  // Writes and syncs what is pending, then closes the file; an error line names any value that
  // still could not be saved.
  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  // The int under `key`, or `defaultValue` if the key is missing or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // Stores an int under `key`, replacing any value of any type; committed before returning.
  void SetInt(std::string_view key, int value);
  // The float under `key` (bit-exact as set), or `defaultValue` if missing or another type.
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  // Stores a float under `key`, replacing any value of any type; committed before returning.
  void SetFloat(std::string_view key, float value);
  // The UTF-8 string under `key`, or `defaultValue` if missing or another type.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // Stores a UTF-8 string under `key`, replacing any value of any type; committed before returning.
  void SetString(std::string_view key, std::string_view value);
  // True if `key` holds a value of any type. Keys are never deleted.
  bool HasKey(std::string_view key) const;
  // How many sets this store has taken since it opened: while it stays the same, every value
  // reads as it did (a cheap test for code that derives something from the store).
  std::uint64_t SetCount() const;

  // Writes any pending values (whatever the backoff), then checkpoints the write-ahead log into
  // the main file and syncs it to disk, and starts the next log, so that no set after it waits for
  // the disk. Call at the flush points: pause, quit, scene loads. Failures are logged, never thrown.
  void Flush();

  // --- changes made together ---------------------------------------------------------------
  // Between BeginChange and EndChange sets only reach memory; EndChange commits them in one
  // transaction. Pairs nest: the outermost EndChange commits. Use StoreChange rather than these.
  void BeginChange();
  void EndChange();

  // --- writes the disk refused -------------------------------------------------------------
  // Values set this session that are not on disk yet.
  std::size_t PendingWrites() const;
  // While writes are pending after a failure, what is wrong in plain words ("disk full", "the
  // save file is read-only", "the save file is in use by another program", "a disk error");
  // empty when everything set is on disk.
  std::string SaveProblem() const;
  // Retries the pending writes once the backoff since the last failure has passed (0.25 s,
  // doubling up to 4 s). Cheap when nothing is pending: call it once a frame.
  void RetryPending();
  // Every entry, sorted by key (byte order), for `skyfarer --dump-save`.
  std::vector<Entry> AllEntries() const;
  // The store file as given to Open() (empty without a file).
  const std::filesystem::path& Path() const;
  // Where Open() moved a damaged save it found; empty when it found none.
  const std::filesystem::path& MovedAsideCopy() const;
  // Why this store has no file (OpenWithoutFile); empty for a store that saves.
  const std::string& NotSavingReason() const;
  // Never the same for two stores of one process (an address can be reused once a store is gone).
  std::uint64_t Serial() const { return serial_; }

private:
  struct Impl;
  explicit PlayerStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::uint64_t serial_;
};

// Groups every set made while it lives into one commit (see PlayerStore::BeginChange). A null
// store makes it a no-op, for code that may run without one.
class StoreChange {
public:
  explicit StoreChange(PlayerStore* store) : store_(store) {
    if (store_) store_->BeginChange();
  }
  ~StoreChange() {
    if (store_) store_->EndChange();
  }
  StoreChange(const StoreChange&) = delete;
  StoreChange& operator=(const StoreChange&) = delete;

private:
  PlayerStore* store_;
};

// The store file or its folder cannot be used at all; the message names the path.
class StoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace sky
