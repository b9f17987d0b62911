#include "platform/store/store_file.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "platform/store/corrupt_file.h"
#include "platform/store/player_store.h"
#include "platform/store/store_schema.h"

namespace sky {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowUnusable(const fs::path& file, std::string_view why) {
  throw StoreError(fmt::format("Player data file {} cannot be opened: {}", file.string(), why));
}

// Damage to the file itself, as opposed to trouble reaching it (permissions, I/O, locks), after
// which the file may be fine and must stay where it is.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqliteDb Connect(const fs::path& file, int extraFlags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, store_schema::kOpenFlags | extraFlags, nullptr);
  SqliteDb db(raw);
  if (rc != SQLITE_OK) ThrowUnusable(file, db ? ErrorText(db.get()) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db.get(), 1);
  return db;
}

void SetCheckpointOnClose(sqlite3* db, bool enabled) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

// A connection to `file` if it is a healthy store of ours; otherwise no connection and what is
// wrong with it.
struct CheckedFile {
  SqliteDb db;
  std::string problem;
};

[[noreturn]] void ThrowNewer(const fs::path& file, std::int32_t version, const StoreHistory& history) {
  throw StoreError(
      fmt::format("Player data file {} was saved by a newer version of Skyfarer (save version {}; this game "
                  "knows up to {}). "
                  "It is left untouched: update the game to play on with it",
                  file.string(), version, history.CurrentVersion()));
}

// The version in the header of a file marked as ours, read without SQLite (it keeps the version
// and the application id big-endian at bytes 60 and 68), so a newer game's file can be refused
// before a connection adds a log and an index beside it. Nothing if the file is not marked ours.
std::optional<std::int32_t> HeaderVersionIfOurs(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 72> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  if (std::memcmp(header.data(), "SQLite format 3", 16) != 0) return std::nullopt;
  const auto bigEndian = [&header](std::size_t at) {
    return static_cast<std::int32_t>(std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
                                     std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]});
  };
  if (bigEndian(68) != store_schema::kApplicationId) return std::nullopt;
  return bigEndian(60);
}

// Runs the steps from `version` to the current one and then sets the version, all in one
// transaction: a crash or a refused write leaves the file as it was, never half way.
// A step that fails on a readable file throws, so the file stays where it is for a fixed game.
std::string Migrate(sqlite3* db, const fs::path& file, std::int32_t version, const StoreHistory& history) {
  const std::int32_t current = history.CurrentVersion();
  int rc = Execute(db, "BEGIN IMMEDIATE");
  for (auto step = history.steps.begin() + (version - history.firstVersion);
       rc == SQLITE_OK && step != history.steps.end(); ++step) {
    rc = Execute(db, step->sql);
  }
  if (rc == SQLITE_OK) rc = Execute(db, fmt::format("PRAGMA user_version = {}", current).c_str());
  if (rc == SQLITE_OK) rc = Execute(db, "COMMIT");
  if (rc == SQLITE_OK) {
    spdlog::info("Player data file {} brought up to date from version {} to {}", file.string(), version,
                 current);
    return {};
  }
  const std::string text = ErrorText(db);
  if (!sqlite3_get_autocommit(db)) Execute(db, "ROLLBACK");
  if (IsDamage(rc)) return text;
  // Nothing of the migration is left in the log, so closing may fold it in and tidy up.
  SetCheckpointOnClose(db, true);
  ThrowUnusable(file,
                fmt::format("bringing it up to date from version {} to {} failed ({}); it is left as it was",
                            version, current, text));
}

CheckedFile CheckStoreFile(const fs::path& file, const StoreHistory& history) {
  SqliteDb db = Connect(file, 0);
  // A file that fails the check must reach its corrupt copy unchanged, so this connection must
  // not fold a write-ahead log into it on close.
  SetCheckpointOnClose(db.get(), false);

  // The version first: a newer game's file is refused before anything else could judge it.
  const ColumnRows applicationId = QueryColumn(db.get(), "PRAGMA application_id");
  if (IsDamage(applicationId.rc)) return {nullptr, ErrorText(db.get())};
  const ColumnRows versionRows = QueryColumn(db.get(), "PRAGMA user_version");
  if (applicationId.rc != SQLITE_DONE || versionRows.rc != SQLITE_DONE)
    ThrowUnusable(file, ErrorText(db.get()));
  if (applicationId.rows != std::vector{std::to_string(store_schema::kApplicationId)}) {
    return {nullptr, "not a Skyfarer player data file"};
  }
  const std::int32_t version = versionRows.rows.empty() ? 0 : std::stoi(versionRows.rows.front());
  if (version > history.CurrentVersion()) ThrowNewer(file, version, history);

  const ColumnRows check = QueryColumn(db.get(), "PRAGMA quick_check");
  if (IsDamage(check.rc)) return {nullptr, ErrorText(db.get())};
  if (check.rc != SQLITE_DONE) ThrowUnusable(file, ErrorText(db.get()));
  if (check.rows != std::vector<std::string>{"ok"}) {
    return {nullptr, "quick_check: " + (check.rows.empty() ? "no result" : check.rows.front())};
  }
  if (version < history.firstVersion)
    return {nullptr, fmt::format("unknown player data version {}", version)};
  if (version < history.CurrentVersion()) {
    if (std::string damage = Migrate(db.get(), file, version, history); !damage.empty())
      return {nullptr, damage};
  }
  for (const char* sql : {store_schema::kSelectAll, store_schema::kUpsert}) {
    SqliteStatement statement;
    if (Prepare(db.get(), sql, statement) != SQLITE_OK) {
      return {nullptr, "unexpected tables: " + ErrorText(db.get())};
    }
  }

  SetCheckpointOnClose(db.get(), true);
  return {std::move(db), {}};
}

// Builds the empty store under a temporary name and renames it into place, so a crash while
// creating it can never leave a half-made file that the next launch would take for a corrupt one.
void CreateStoreFile(const fs::path& file, std::int32_t version) {
  const fs::path staging = WithSuffix(file, ".new");
  std::error_code ignored;
  fs::remove(staging, ignored);
  fs::remove(WithSuffix(staging, "-journal"), ignored);

  SqliteDb db = Connect(staging, SQLITE_OPEN_CREATE);
  const std::string create =
      fmt::format("BEGIN; {}; PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT;",
                  store_schema::kCreateTable, store_schema::kApplicationId, version);
  if (Execute(db.get(), create.c_str()) != SQLITE_OK) ThrowUnusable(file, ErrorText(db.get()));
  if (sqlite3_close(db.release()) != SQLITE_OK) ThrowUnusable(file, "closing the new file failed");

  // A log left beside the old name belongs to some other file; replayed into this one, it would
  // overwrite it with foreign pages.
  for (const char* sidecar : {"-wal", "-shm", "-journal"}) fs::remove(WithSuffix(file, sidecar), ignored);

  std::error_code error;
  fs::rename(staging, file, error);
  if (error) ThrowUnusable(file, error.message());
}

void CreateParentFolder(const fs::path& file) {
  if (!file.has_parent_path()) return;
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  if (error) {
    throw StoreError(fmt::format("Player data folder {} cannot be created: {}", file.parent_path().string(),
                                 error.message()));
  }
}

}  // namespace

void ConfigureStoreConnection(sqlite3* db, const fs::path& file) {
  const ColumnRows mode = QueryColumn(db, "PRAGMA journal_mode = WAL");
  if (mode.rc != SQLITE_DONE) ThrowUnusable(file, ErrorText(db));
  if (mode.rows != std::vector<std::string>{"wal"}) {
    spdlog::warn("Player data file {} cannot use a write-ahead log (journal mode {}); saving is slower",
                 file.string(), mode.rows.empty() ? "unknown" : mode.rows.front());
  }
  // A short busy timeout rides out a brief lock by another program (a backup, the sqlite3 tool);
  // anything longer is retried later rather than stalling the frame.
  if (Execute(db, "PRAGMA synchronous = NORMAL") != SQLITE_OK ||
      sqlite3_wal_autocheckpoint(db, 0) != SQLITE_OK || sqlite3_busy_timeout(db, 100) != SQLITE_OK) {
    ThrowUnusable(file, ErrorText(db));
  }
}

SqliteDb OpenMemoryStore() {
  SqliteDb db = Connect(":memory:", SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
  if (Execute(db.get(), store_schema::kCreateTable) != SQLITE_OK)
    ThrowUnusable(":memory:", ErrorText(db.get()));
  return db;
}

SqliteDb OpenStoreFile(const fs::path& file, fs::path* movedAside, const StoreHistory& history) {
  if (movedAside) movedAside->clear();
  CreateParentFolder(file);

  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (fs::is_directory(status)) ThrowUnusable(file, "it is a folder");
  if (fs::exists(status)) {
    if (fs::is_regular_file(status) && fs::file_size(file, error) == 0 && !error) {
      // Nothing in it to keep, and SQLite reads it as an empty database anyway.
      spdlog::warn("Player data file {} is empty; starting from defaults", file.string());
    } else if (const auto version = HeaderVersionIfOurs(file);
               version && *version > history.CurrentVersion()) {
      ThrowNewer(file, *version, history);
    } else if (CheckedFile checked = CheckStoreFile(file, history); checked.db) {
      ConfigureStoreConnection(checked.db.get(), file);
      return std::move(checked.db);
    } else {
      const fs::path moved = MoveAsideCorrupt(file, std::chrono::system_clock::now());
      if (movedAside) *movedAside = moved;
      spdlog::error("Player data file {} is unreadable ({}); moved it to {} and starting from defaults",
                    file.string(), checked.problem, moved.string());
    }
  }

  CreateStoreFile(file, history.CurrentVersion());
  CheckedFile created = CheckStoreFile(file, history);
  if (!created.db) ThrowUnusable(file, "the new file fails its own check: " + created.problem);
  ConfigureStoreConnection(created.db.get(), file);
  return std::move(created.db);
}

}  // namespace sky
