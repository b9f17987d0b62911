#pragma once

// Helpers shared by the store tests: a scratch folder, captured log lines, raw file access.

#include <spdlog/logger.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace sky::test {

// A new empty folder under the system temp folder, removed with everything in it afterwards.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// The first column of each row of `sql` run on `database` through a raw SQLite connection,
// or "error: <message>".
std::vector<std::string> RawQuery(const std::filesystem::path& database, const std::string& sql);

// Runs `sql` (any number of statements) on `database` through a raw SQLite connection; returns
// SQLite's error message, empty on success.
std::string RawExec(const std::filesystem::path& database, const std::string& sql);

// The files directly in `folder` whose names start with `prefix`.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix);

}  // namespace sky::test
