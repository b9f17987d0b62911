/*
 * Wraps SQLite's default VFS so that tests can make writes fail and count syncs. Open places a
 * small header in front of the real file, and the file methods step past that header to forward
 * each call. Only Write and Sync add anything: Write uses up armed faults before it forwards, and
 * Sync counts. The counters are shared by all files opened through the wrapper, and
 * InstallFaultyVfs must run before a database is opened for its writes to be affected.
 */
#include "faulty_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace sky::test {
namespace {

// Atomic, so one thread can arm or read these while another is inside a write.
std::atomic<int> faultRc{SQLITE_OK};
std::atomic<int> faultsLeft{0};
std::atomic<int> refused{0};
std::atomic<int> syncs{0};

// Null until installation, and so also the mark that it has been done.
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs faultyVfs;
sqlite3_io_methods faultyMethods;

// The wrapper's file: its own header, then the real file right behind it.
struct FaultyFile {
  // Must stay the first member: SQLite hands back a sqlite3_file pointer, which is cast to
  // FaultyFile.
  sqlite3_file base;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->Real(); }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return Real(f)->pMethods->xRead(Real(f), b, n, o);
}
// Takes one armed fault per refused write and never touches the real file in that case. The
// compare-and-swap stops two threads from spending the same fault: with one left, one write is
// refused and the other sees 0 and goes through.
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  for (int left = faultsLeft.load(); left > 0;) {
    // On failure this reloads left with the current count, so the loop tries again or ends at 0.
    if (faultsLeft.compare_exchange_weak(left, left - 1)) {
      ++refused;
      return faultRc.load();
    }
  }
  return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
  // Counted before forwarding, so a sync that fails is included.
  ++syncs;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), o, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* faulty = reinterpret_cast<FaultyFile*>(file);
  // SQLite calls xClose on a file whose pMethods is set, even after a failed open, so it must not
  // hold leftover memory here.
  faulty->base.pMethods = nullptr;
  // Gets the real VFS and the inner file, so the real code sees only its own structures.
  const int rc = realVfs->xOpen(realVfs, name, faulty->Real(), flags, outFlags);
  if (rc == SQLITE_OK && faulty->Real()->pMethods) faulty->base.pMethods = &faultyMethods;
  return rc;
}

}  // namespace

void InstallFaultyVfs() {
  // Without this, a second call would find the wrapper as the default and wrap it in itself, and
  // Open would then call itself without end.
  if (realVfs) return;
  realVfs = sqlite3_vfs_find(nullptr);
  // Copying keeps the default's other entries, such as deleting files and checking access, working
  // unchanged.
  faultyVfs = *realVfs;
  faultyVfs.zName = "faulty";
  // SQLite allocates this many bytes per open file, so it must cover the header and the real file
  // behind it. With an 8-byte header and a 120-byte real file, that is 128.
  faultyVfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + realVfs->szOsFile;
  faultyVfs.xOpen = Open;
  // Version 3 of the table is the one that includes the shared-memory and fetch methods. The
  // entries are positional and must keep SQLite's order.
  faultyMethods = sqlite3_io_methods{3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};
  // The 1 makes it the default VFS.
  sqlite3_vfs_register(&faultyVfs, 1);
}

void FailNextWrites(int rc, int count) {
  // The code is set before the count, so a write that sees the new count also sees its code. A new
  // call replaces whatever count was left and doesn't add to it.
  faultRc = rc;
  faultsLeft = count;
}

void ClearWriteFaults() { faultsLeft = 0; }

// Both totals run for the life of the process and are never reset, so compare against a value read
// beforehand.
int RefusedWrites() { return refused.load(); }
int Syncs() { return syncs.load(); }

}  // namespace sky::test
