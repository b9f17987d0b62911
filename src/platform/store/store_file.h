#pragma once

// Finding, checking and creating the SQLite file behind a PlayerStore.

#include <filesystem>

#include "platform/store/sqlite_handles.h"
#include "platform/store/store_migration.h"

namespace sky {

// A connection to a healthy store file at `file`, configured by ConfigureStoreConnection. Creates
// the parent folders and the file as needed; a file that is not a healthy store of ours is moved
// aside (MoveAsideCorrupt, one error line) and replaced by a fresh one. Throws StoreError naming
// the path when the folder or file cannot be used at all (permissions, I/O errors, locks).
// `movedAside`, if given, receives the path of the moved copy (empty when nothing was moved).
// A file of an older version in `history` is migrated forward in one transaction (a step that
// fails throws StoreError and leaves the file as it was); a file of a newer version throws
// StoreError saying so and is left untouched.
SqliteDb OpenStoreFile(const std::filesystem::path& file, std::filesystem::path* movedAside = nullptr,
                       const StoreHistory& history = GameStoreHistory());

// A fresh store that lives in memory only, for a game that cannot save.
SqliteDb OpenMemoryStore();

// The settings every store connection runs with: WAL, synchronous=NORMAL (a commit survives a
// crash or kill; a checkpoint syncs it for power loss), and no automatic checkpoints, which
// would stall a set by milliseconds at unpredictable moments; a 100 ms busy timeout. Throws
// StoreError on failure.
void ConfigureStoreConnection(sqlite3* db, const std::filesystem::path& file);

}  // namespace sky
