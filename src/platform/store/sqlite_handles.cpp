/*
 * Wraps SQLite's C calls so that statements are owned and failures come back as result codes for
 * the caller to judge.
 */
#include "platform/store/sqlite_handles.h"

namespace sky {

int Prepare(sqlite3* db, const char* sql, SqliteStatement& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  out.reset(raw);
  return rc;
}

ColumnRows QueryColumn(sqlite3* db, const char* sql) {
  ColumnRows result;
  SqliteStatement statement;
  result.rc = Prepare(db, sql, statement);
  if (result.rc != SQLITE_OK) return result;
  while ((result.rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    // The text is fetched first so that the byte count is that of its UTF-8 form; a NULL column
    // becomes an empty string.
    result.rows.emplace_back(text ? text : "", sqlite3_column_bytes(statement.get(), 0));
  }
  return result;
}

int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

}  // namespace sky
