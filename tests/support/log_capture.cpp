/*
 * Stores the text and level of messages that reach spdlog's default logger between an object's
 * construction and its destruction. The constructor adds a sink of its own to the logger's list
 * and the destructor takes that same sink out, so the others keep printing. Logging threads append
 * under the sink's mutex; the readers copy the stored lines under it and then filter the copy.
 */
#include "support/log_capture.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace sky::test {

struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex> {
  std::vector<std::pair<spdlog::level::level_enum, std::string>> Copy() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    // The base class already holds mutex_ here, so locking it again would deadlock. The payload is
    // a view into the logger's buffer, so its text is copied.
    lines_.emplace_back(message.level, std::string(message.payload.data(), message.payload.size()));
  }
  void flush_() override {}

private:
  std::vector<std::pair<spdlog::level::level_enum, std::string>> lines_;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  spdlog::default_logger()->sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
  auto& sinks = spdlog::default_logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<std::string> LogCapture::Lines() const {
  std::vector<std::string> lines;
  for (auto& [level, text] : sink_->Copy()) lines.push_back(std::move(text));
  return lines;
}

std::vector<std::string> LogCapture::Lines(spdlog::level::level_enum level) const {
  std::vector<std::string> lines;
  for (auto& [at, text] : sink_->Copy()) {
    if (at == level) lines.push_back(std::move(text));
  }
  return lines;
}

int LogCapture::Count(std::string_view needle) const {
  int count = 0;
  for (const std::string& line : Lines()) count += line.find(needle) != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace sky::test
