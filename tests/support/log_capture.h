#pragma once
// Collects what the game logs while it is alive, so tests can check that a fault was reported
// once and named the file.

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

  std::vector<std::string> Lines() const;
  // Lines containing `needle`.
  int Count(std::string_view needle) const;

private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace sky::test
