#pragma once
// Collects what the game logs while it is alive (through the default logger, which still prints),
// so tests can check that a fault was reported once, at its level, naming the file.

#include <spdlog/common.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sky::test {

class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Every message logged since, one per line, without its level or time.
  std::vector<std::string> Lines() const;
  // The messages logged at exactly `level`.
  std::vector<std::string> Lines(spdlog::level::level_enum level) const;
  // Lines containing `needle`.
  int Count(std::string_view needle) const;

private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace sky::test
