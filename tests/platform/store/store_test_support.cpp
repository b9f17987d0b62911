/*
 * Lets the store tests prepare and inspect files without going through the store under test, by
 * plain byte access or a raw SQLite connection. RawQuery and RawExec open a connection and close
 * it before they return, so none lingers to disturb the next open.
 */
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace sky::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "skyfarer-store-test-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so afterwards pattern holds the real folder
  // name.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temp folder from " << pattern;
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed delete from throwing out of the destructor, which would
  // end the test program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<std::string> RawQuery(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  // Without the create flag a missing database is reported as an error row. RawExec uses
  // sqlite3_open, which creates the file.
  sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      rows.emplace_back(text ? text : "NULL");
    }
  }
  // Reached with an error from either prepare or step; rows read before a failing step stay ahead
  // of the error text.
  if (rc != SQLITE_DONE) rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

std::string RawExec(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(database.c_str(), &db);
  char* message = nullptr;
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // Copied before sqlite3_free releases SQLite's buffer.
  std::string error = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  return error;
}

std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  // Directory order is unspecified. Sorting puts a file before its "-wal" log, which callers that
  // index the result rely on.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace sky::test
