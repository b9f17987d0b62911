#pragma once

// The on-disk shape of the player data file. The benchmark's raw-SQLite baseline uses these
// same statements, so the comparison is against exactly the work the store asks SQLite to do.

#include <sqlite3.h>

#include <cstdint>

namespace sky::store_schema {

// "SkyP": marks a file as a Skyfarer save, so another program's SQLite file is never taken for one.
inline constexpr std::int32_t kApplicationId = 0x536B7950;
// Bump together with a migration whenever the table changes.
inline constexpr std::int32_t kVersion = 1;

// Codes of the `type` column, in the order of PlayerStore::ValueType.
inline constexpr int kTypeInt = 0;
inline constexpr int kTypeFloat = 1;
inline constexpr int kTypeString = 2;

// Floats are kept as their 32-bit pattern in an INTEGER: SQLite turns a NaN REAL into NULL and
// may store -0.0 as the integer 0, and a save must give back exactly the float that was set.
inline constexpr const char* kCreateTable = R"sql(
CREATE TABLE entries (
  key   TEXT    NOT NULL PRIMARY KEY,
  type  INTEGER NOT NULL,
  value ANY     NOT NULL,
  CHECK ((type = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)
      OR (type = 1 AND typeof(value) = 'integer' AND value BETWEEN 0 AND 4294967295)
      OR (type = 2 AND typeof(value) = 'text'))
) STRICT, WITHOUT ROWID)sql";

// ?1 key, ?2 type code, ?3 value.
inline constexpr const char* kUpsert =
    "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

inline constexpr const char* kSelectAll = "SELECT key, type, value FROM entries";

// One connection per store, used by one thread, so SQLite's own per-call mutex is not needed.
inline constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;

}  // namespace sky::store_schema
