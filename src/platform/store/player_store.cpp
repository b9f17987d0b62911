#include "platform/store/player_store.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <variant>

#include "platform/store/sqlite_handles.h"
#include "platform/store/store_file.h"
#include "platform/store/store_schema.h"

namespace sky {

namespace {

// Alternatives in the order of PlayerStore::ValueType, so index() is the type.
using StoredValue = std::variant<int, float, std::string>;

struct KeyHash {
  using is_transparent = void;  // look up by string_view without building a std::string
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
using ValueMap = std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>>;

// SQLite binds a null pointer as NULL, and an empty string_view may carry one.
const char* TextPointer(std::string_view text) { return text.empty() ? "" : text.data(); }

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// A row as written by this store, or nothing if it was tampered with past the table's checks.
std::optional<StoredValue> ReadValue(sqlite3_stmt* row) {
  const int type = sqlite3_column_int(row, 1);
  const int storage = sqlite3_column_type(row, 2);
  const std::int64_t number = sqlite3_column_int64(row, 2);
  if (type == store_schema::kTypeInt && storage == SQLITE_INTEGER && number >= INT32_MIN &&
      number <= INT32_MAX) {
    return StoredValue(static_cast<int>(number));
  }
  if (type == store_schema::kTypeFloat && storage == SQLITE_INTEGER && number >= 0 && number <= UINT32_MAX) {
    return StoredValue(std::bit_cast<float>(static_cast<std::uint32_t>(number)));
  }
  if (type == store_schema::kTypeString && storage == SQLITE_TEXT) {
    return StoredValue(std::string(ColumnText(row, 2)));
  }
  return std::nullopt;
}

// Floats print in the shortest form that reads back as the same float.
std::string ValueText(const StoredValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  char buffer[32];
  char* end = std::holds_alternative<int>(value)
                  ? std::to_chars(buffer, std::end(buffer), std::get<int>(value)).ptr
                  : std::to_chars(buffer, std::end(buffer), std::get<float>(value)).ptr;
  return std::string(buffer, end);
}

// What a failed write's result code means to a player.
std::string ProblemInWords(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return "disk full";
    case SQLITE_READONLY:
      return "the save file is read-only";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "no permission to write the save file";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "the save file is in use by another program";
    case SQLITE_CANTOPEN:
      return "the save file cannot be opened";
    default:
      return "a disk error";
  }
}

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kFirstBackoff{250};
constexpr std::chrono::milliseconds kLongestBackoff{4000};

}  // namespace

struct PlayerStore::Impl {
  std::filesystem::path file;
  std::filesystem::path movedAside;
  std::string notSavingReason;
  SqliteDb db;
  SqliteStatement upsert;  // declared after db: finalized before the connection closes
  SqliteStatement begin;
  SqliteStatement commit;
  ValueMap values;
  // Set but not yet on disk: a change still open, or writes the disk refused.
  ValueMap pending;
  int changeDepth = 0;
  std::uint64_t sets = 0;    // every Set ever made, for readers that skip work while nothing changed
  int failedRc = SQLITE_OK;  // of the last failed attempt while `pending` is not empty
  std::string failedText;
  int failedAttempts = 0;
  std::chrono::milliseconds backoff{0};
  Clock::time_point nextRetry{};

  template <class T>
  const T* Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }

  static void Put(ValueMap& map, std::string_view key, const StoredValue& value) {
    if (const auto it = map.find(key); it != map.end()) {
      it->second = value;
    } else {
      map.emplace(std::string(key), value);
    }
  }

  // The session keeps the value even if the disk refuses it, so the game plays on consistently.
  void Set(std::string_view key, StoredValue value) {
    ++sets;
    Put(values, key, value);
    Put(pending, key, value);
    if (changeDepth == 0) WriteUnlessBackingOff();
  }

  // After a failure, writes wait for the backoff: a locked file would stall every set otherwise.
  void WriteUnlessBackingOff() {
    if (failedRc == SQLITE_OK || Clock::now() >= nextRetry) WritePending();
  }

  int BindAndStep(std::string_view key, const StoredValue& value) {
    sqlite3_stmt* statement = upsert.get();
    int rc = sqlite3_bind_text64(statement, 1, TextPointer(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (rc == SQLITE_OK) {
      if (const int* number = std::get_if<int>(&value)) {
        rc = sqlite3_bind_int(statement, 3, *number);
      } else if (const float* real = std::get_if<float>(&value)) {
        rc =
            sqlite3_bind_int64(statement, 3, static_cast<sqlite3_int64>(std::bit_cast<std::uint32_t>(*real)));
      } else {
        const std::string& text = std::get<std::string>(value);
        rc = sqlite3_bind_text64(statement, 3, TextPointer(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  static int Step(SqliteStatement& statement) {
    const int rc = sqlite3_step(statement.get());
    sqlite3_reset(statement.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // Copies the log into the main file, syncs it and empties the log. True when the log was
  // emptied; a failure is logged.
  bool Checkpoint() {
    int logFrames = 0;
    int checkpointedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames,
                                             &checkpointedFrames);
    // Both counts are -1 when the file keeps no log (a store in memory).
    if (rc == SQLITE_OK) return logFrames >= 0;
    // Busy with every frame copied means only the log reset waited on a reader: the data is synced.
    // (Both counts are -1 when the checkpoint could not run at all.)
    if (rc == SQLITE_BUSY && logFrames >= 0 && logFrames == checkpointedFrames) return false;
    spdlog::error("Player data: flushing {} to disk failed: {}", file.string(), ErrorText(db.get()));
    return false;
  }

  // The first write to an empty log waits for the disk: SQLite syncs the new log's header before
  // anything goes in. Started here, at a flush point, the sets in play never wait. Rewriting the
  // file's version number with its own value is the smallest write there is. A failure here is the
  // next set's to report.
  void StartLog() {
    const ColumnRows version = QueryColumn(db.get(), "PRAGMA user_version");
    if (version.rc != SQLITE_DONE || version.rows.size() != 1) return;
    Execute(db.get(), ("PRAGMA user_version = " + version.rows.front()).c_str());
  }

  // Every pending value in one transaction; on failure none of them, and they stay pending.
  void WritePending() {
    if (pending.empty()) return;
    int rc = Step(begin);
    for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it)
      rc = BindAndStep(it->first, it->second);
    if (rc == SQLITE_OK) rc = Step(commit);
    if (rc == SQLITE_OK) {
      if (failedRc != SQLITE_OK) {
        spdlog::info("Player data: saved to {} after {} failed attempt{}", file.string(), failedAttempts,
                     failedAttempts == 1 ? "" : "s");
      }
      pending.clear();
      failedRc = SQLITE_OK;
      failedText.clear();
      failedAttempts = 0;
      backoff = std::chrono::milliseconds(0);
      return;
    }
    const std::string text = ErrorText(db.get());
    if (!sqlite3_get_autocommit(db.get())) Execute(db.get(), "ROLLBACK");
    if (failedRc == SQLITE_OK || (failedRc & 0xff) != (rc & 0xff)) {
      std::string keys;
      for (const auto& [key, value] : pending) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
      spdlog::error("Player data: could not save {} to {}: {}; kept in memory and retried", keys,
                    file.string(), text);
    }
    failedRc = rc;
    failedText = text;
    ++failedAttempts;
    backoff = std::clamp(backoff * 2, kFirstBackoff, kLongestBackoff);
    nextRetry = Clock::now() + backoff;
  }

  void LoadAll() {
    SqliteStatement select;
    int rc = Prepare(db.get(), store_schema::kSelectAll, select);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const std::string_view key = ColumnText(select.get(), 0);
        if (std::optional<StoredValue> value = ReadValue(select.get())) {
          values.emplace(std::string(key), std::move(*value));
        } else {
          spdlog::warn("Player data file {}: ignoring \"{}\", its value is not one this game writes",
                       file.string(), key);
        }
      }
    }
    if (rc != SQLITE_DONE) {
      throw StoreError(
          fmt::format("Player data file {} cannot be read: {}", file.string(), ErrorText(db.get())));
    }
  }
};

std::unique_ptr<PlayerStore> PlayerStore::OpenWithoutFile(std::string reason) {
  auto impl = std::make_unique<Impl>();
  impl->notSavingReason = std::move(reason);
  impl->db = OpenMemoryStore();
  if (Prepare(impl->db.get(), store_schema::kUpsert, impl->upsert) != SQLITE_OK ||
      Prepare(impl->db.get(), "BEGIN IMMEDIATE", impl->begin) != SQLITE_OK ||
      Prepare(impl->db.get(), "COMMIT", impl->commit) != SQLITE_OK) {
    throw StoreError("Player data in memory cannot be set up: " + ErrorText(impl->db.get()));
  }
  return std::unique_ptr<PlayerStore>(new PlayerStore(std::move(impl)));
}

std::unique_ptr<PlayerStore> PlayerStore::Open(const std::filesystem::path& file) {
  return Open(file, GameStoreHistory());
}

std::unique_ptr<PlayerStore> PlayerStore::Open(const std::filesystem::path& file,
                                               const StoreHistory& history) {
  auto impl = std::make_unique<Impl>();
  impl->file = file;
  impl->db = OpenStoreFile(file, &impl->movedAside, history);
  if (Prepare(impl->db.get(), store_schema::kUpsert, impl->upsert) != SQLITE_OK ||
      Prepare(impl->db.get(), "BEGIN IMMEDIATE", impl->begin) != SQLITE_OK ||
      Prepare(impl->db.get(), "COMMIT", impl->commit) != SQLITE_OK) {
    throw StoreError(
        fmt::format("Player data file {} cannot be written: {}", file.string(), ErrorText(impl->db.get())));
  }
  impl->LoadAll();
  std::unique_ptr<PlayerStore> store(new PlayerStore(std::move(impl)));
  // Start every session with an empty log, so a game that keeps crashing cannot grow it forever.
  store->Flush();
  return store;
}

PlayerStore::PlayerStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  static std::atomic<std::uint64_t> made{0};
  serial_ = ++made;
}

PlayerStore::~PlayerStore() {
  if (impl_->changeDepth == 0) impl_->WritePending();
  impl_->Checkpoint();
  if (!impl_->pending.empty()) {
    spdlog::error("Player data: {} value(s) could not be saved to {} ({}) and are lost",
                  impl_->pending.size(), impl_->file.string(), ProblemInWords(impl_->failedRc));
  }
}

int PlayerStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = impl_->Find<int>(key);
  return value ? *value : defaultValue;
}

void PlayerStore::SetInt(std::string_view key, int value) { impl_->Set(key, value); }

float PlayerStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = impl_->Find<float>(key);
  return value ? *value : defaultValue;
}

void PlayerStore::SetFloat(std::string_view key, float value) { impl_->Set(key, value); }

std::string PlayerStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = impl_->Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void PlayerStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
}

void PlayerStore::BeginChange() { ++impl_->changeDepth; }

void PlayerStore::EndChange() {
  assert(impl_->changeDepth > 0 && "EndChange without BeginChange");
  if (--impl_->changeDepth == 0) impl_->WriteUnlessBackingOff();
}

std::size_t PlayerStore::PendingWrites() const { return impl_->pending.size(); }

std::string PlayerStore::SaveProblem() const {
  return impl_->pending.empty() || impl_->failedRc == SQLITE_OK ? std::string()
                                                                : ProblemInWords(impl_->failedRc);
}

void PlayerStore::RetryPending() {
  if (impl_->changeDepth == 0 && !impl_->pending.empty() && Clock::now() >= impl_->nextRetry)
    impl_->WritePending();
}

std::uint64_t PlayerStore::SetCount() const { return impl_->sets; }

bool PlayerStore::HasKey(std::string_view key) const { return impl_->values.contains(key); }

void PlayerStore::Flush() {
  if (impl_->changeDepth == 0) impl_->WritePending();
  if (impl_->Checkpoint()) impl_->StartLog();
}

std::vector<PlayerStore::Entry> PlayerStore::AllEntries() const {
  std::vector<Entry> entries;
  entries.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) {
    entries.push_back({key, static_cast<ValueType>(value.index()), ValueText(value)});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}

const std::filesystem::path& PlayerStore::Path() const { return impl_->file; }

const std::filesystem::path& PlayerStore::MovedAsideCopy() const { return impl_->movedAside; }

const std::string& PlayerStore::NotSavingReason() const { return impl_->notSavingReason; }

}  // namespace sky
