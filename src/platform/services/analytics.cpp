#include "platform/services/analytics.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

namespace sky {

namespace {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, unix_ms INTEGER NOT NULL, "
    "run_seconds REAL NOT NULL, name TEXT NOT NULL)";

Db OpenDb(const std::filesystem::path& file, int flags, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return nullptr;
  }
  return db;
}

std::string UtcText(std::int64_t unixMillis) {
  const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(unixMillis % 1000));
}

}  // namespace

// The open log: one committed row per event (write-ahead log, so a crash loses none).
class EventLog {
public:
  static std::unique_ptr<EventLog> Open(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    Db db = OpenDb(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (db && (sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr,
                            nullptr) != SQLITE_OK ||
               sqlite3_exec(db.get(), kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)) {
      error = sqlite3_errmsg(db.get());
      db.reset();
    }
    sqlite3_stmt* insert = nullptr;
    if (db && sqlite3_prepare_v2(db.get(), "INSERT INTO events (unix_ms, run_seconds, name) VALUES (?, ?, ?)",
                                 -1, &insert, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db.get());
      db.reset();
    }
    if (!db) {
      spdlog::error("Analytics log {}: {}; events are not kept", file.string(), error);
      return nullptr;
    }
    auto log = std::unique_ptr<EventLog>(new EventLog);
    log->file_ = file;
    log->db_ = std::move(db);
    log->insert_.reset(insert);
    return log;
  }

  bool Append(std::int64_t unixMillis, double runSeconds, const std::string& name) {
    sqlite3_stmt* s = insert_.get();
    sqlite3_reset(s);
    sqlite3_bind_int64(s, 1, unixMillis);
    sqlite3_bind_double(s, 2, runSeconds);
    sqlite3_bind_text(s, 3, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
      spdlog::warn("Analytics log {}: event '{}' not kept: {}", file_.string(), name,
                   sqlite3_errmsg(db_.get()));
      return false;
    }
    return true;
  }

private:
  EventLog() = default;
  std::filesystem::path file_;
  Db db_;
  Statement insert_;
};

Analytics::Analytics(AnalyticsDesc desc) : desc_(std::move(desc)) {
  if (!desc_.logFile.empty()) log_ = EventLog::Open(desc_.logFile);
}

Analytics::~Analytics() = default;

void Analytics::CheckDependencies(std::function<void(AnalyticsDependency)> done) {
  answers_.Add(now_ + desc_.checkSeconds, [this, done = std::move(done)]() -> std::function<void()> {
    if (!done) return {};
    const AnalyticsDependency status = desc_.logFile.empty() || log_ ? AnalyticsDependency::Available
                                                                     : AnalyticsDependency::UnavailableOther;
    return [done, status] { done(status); };
  });
}

bool Analytics::LogEvent(const std::string& name) {
  if (!collecting_) return false;
  thisRun_.push_back(name);
  if (!log_) return desc_.logFile.empty();
  const auto unixMillis = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
  return log_->Append(unixMillis, now_, name);
}

void Analytics::Pump(double realNow) {
  now_ = realNow;
  answers_.Pump(now_);
}

std::vector<LoggedEvent> Analytics::ReadLog(const std::filesystem::path& logFile) {
  if (!std::filesystem::exists(logFile)) return {};
  std::string error;
  Db db = OpenDb(logFile, SQLITE_OPEN_READONLY, error);
  sqlite3_stmt* raw = nullptr;
  if (db && sqlite3_prepare_v2(db.get(), "SELECT id, unix_ms, run_seconds, name FROM events ORDER BY id", -1,
                               &raw, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db.get());
  }
  Statement select(raw);
  if (!select) throw std::runtime_error(logFile.string() + ": cannot read the analytics log: " + error);
  std::vector<LoggedEvent> events;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(select.get(), 3);
    events.push_back({sqlite3_column_int64(select.get(), 0), sqlite3_column_int64(select.get(), 1),
                      sqlite3_column_double(select.get(), 2),
                      text ? reinterpret_cast<const char*>(text) : ""});
  }
  if (rc != SQLITE_DONE) {
    throw std::runtime_error(logFile.string() +
                             ": cannot read the analytics log: " + sqlite3_errmsg(db.get()));
  }
  return events;
}

void Analytics::PrintLog(const std::vector<LoggedEvent>& events, std::ostream& out) {
  std::map<std::string, int> counts;
  for (const LoggedEvent& e : events) {
    out << UtcText(e.unixMillis) << '\t' << fmt::format("{:.3f}", e.runSeconds) << '\t' << e.name << '\n';
    ++counts[e.name];
  }
  out << "events: " << events.size() << '\n';
  for (const auto& [name, count] : counts) out << count << '\t' << name << '\n';
}

void Analytics::WriteJsonLines(const std::vector<LoggedEvent>& events, std::ostream& out) {
  for (const LoggedEvent& e : events) {
    const nlohmann::json line{
        {"id", e.id}, {"time", UtcText(e.unixMillis)}, {"run_seconds", e.runSeconds}, {"name", e.name}};
    out << line.dump() << '\n';
  }
}

}  // namespace sky
