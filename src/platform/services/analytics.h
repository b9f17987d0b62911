#pragma once
// Named analytics events, kept in a local log that survives a crash (SQLite in the data folder,
// every event committed as it is written), for a real analytics pipeline to pick up: the log can
// be printed and exported as JSON Lines. As an analytics SDK does, it starts with an asynchronous
// dependency check, answered on its own thread, and logs only while collection is enabled.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/callback_thread.h"

namespace sky {

enum class AnalyticsDependency { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

struct AnalyticsDesc {
  std::filesystem::path logFile{};  // empty: events are counted but not kept
  double checkSeconds = 0.2;        // latency of the dependency check
};

struct LoggedEvent {
  std::int64_t id = 0;
  std::int64_t unixMillis = 0;  // wall-clock time of the event
  double runSeconds = 0.0;      // real seconds since the game started
  std::string name;
};

class EventLog;

class Analytics {
public:
  explicit Analytics(AnalyticsDesc desc);
  ~Analytics();

  // The answer comes on the service's thread: Available once the log is open.
  void CheckDependencies(std::function<void(AnalyticsDependency)> done);
  void SetCollectionEnabled(bool enabled) { collecting_ = enabled; }
  bool CollectionEnabled() const { return collecting_; }
  // Main thread. Dropped while collection is off; false when the log could not keep it.
  bool LogEvent(const std::string& name);
  // The events of this run, in order (also when there is no log file).
  const std::vector<std::string>& EventsThisRun() const { return thisRun_; }

  void Pump(double realNow);
  CallbackThread& Thread() { return thread_; }

  // --- The log file, for `skyfarer --events` ---
  // Every event of the log in order; throws std::runtime_error naming the file when unreadable.
  static std::vector<LoggedEvent> ReadLog(const std::filesystem::path& logFile);
  // One line per event, then a count per event name.
  static void PrintLog(const std::vector<LoggedEvent>& events, std::ostream& out);
  // One JSON object per line: {"id":..,"time":"<UTC ISO 8601>","run_seconds":..,"name":".."}.
  static void WriteJsonLines(const std::vector<LoggedEvent>& events, std::ostream& out);

private:
  AnalyticsDesc desc_;
  std::unique_ptr<EventLog> log_;
  std::vector<std::string> thisRun_;
  std::atomic<bool> collecting_{false};  // set from the dependency check's thread
  double now_ = 0.0;
  CallbackThread thread_;
  DelayedCallbacks answers_{thread_};
};

}  // namespace sky
