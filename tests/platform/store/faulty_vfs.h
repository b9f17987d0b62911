#pragma once

// A SQLite VFS over the default one that fails chosen writes, to show what the store does when
// the disk refuses: a full disk, an I/O error. Installing it makes it the process's default, so
// stores opened afterwards use it without knowing.

namespace sky::test {

// Installs the VFS once (later calls do nothing).
void InstallFaultyVfs();
// The next `count` writes to any file fail with `rc` (SQLITE_FULL, SQLITE_IOERR_WRITE, ...).
void FailNextWrites(int rc, int count);
// Clears any faults still armed.
void ClearWriteFaults();
// Writes refused so far.
int RefusedWrites();
// Syncs to disk asked for so far, on any file.
int Syncs();

}  // namespace sky::test
