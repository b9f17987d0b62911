#pragma once

// Owning handles and small query helpers over the SQLite C API, for this folder only.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace sky {

struct SqliteCloser {
  // close_v2 so a connection is released even if a statement outlived it by mistake.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Prepares one statement into `out`; returns the SQLite result code.
int Prepare(sqlite3* db, const char* sql, SqliteStatement& out);

// The first column of every row of `sql`, as text. `rc` is SQLITE_DONE when all rows were read,
// otherwise the failing code (from prepare or step).
struct ColumnRows {
  int rc = SQLITE_ERROR;
  std::vector<std::string> rows;
};
ColumnRows QueryColumn(sqlite3* db, const char* sql);

// Runs `sql` (one or more statements, no rows wanted); returns the SQLite result code.
int Execute(sqlite3* db, const char* sql);

// SQLite's message for the last failure on `db`.
std::string ErrorText(sqlite3* db);

}  // namespace sky
