// When the disk refuses a write: the value stays in memory, the store says what is wrong in
// plain words, retries with backoff and at flushes, and the value finally reaches the file.
// Sets made as one change land together or not at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "faulty_vfs.h"
#include "platform/store/player_store.h"
#include "store_test_support.h"

namespace sky {
namespace {

using ::testing::HasSubstr;

class PlayerStoreFaultsTest : public ::testing::Test {
protected:
  PlayerStoreFaultsTest() { test::InstallFaultyVfs(); }
  ~PlayerStoreFaultsTest() override { test::ClearWriteFaults(); }
  std::filesystem::path File() const { return folder_.Path() / "player.db"; }
  // What a fresh look at the file finds under `key`.
  std::string OnDisk(const std::string& key) const {
    const auto rows = test::RawQuery(File(), "SELECT value FROM entries WHERE key = '" + key + "'");
    return rows.empty() ? "missing" : rows.front();
  }
  // Calls RetryPending until nothing is pending or `limit` passes.
  static void RetryUntilSaved(PlayerStore& store, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (store.PendingWrites() > 0 && std::chrono::steady_clock::now() < end) {
      store.RetryPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  test::TempFolder folder_;
};

TEST_F(PlayerStoreFaultsTest, ARefusedWriteIsKeptRetriedAndFinallyOnDisk) {
  struct Case {
    const char* what;
    int rc;
    const char* words;
  };
  for (const Case& c :
       {Case{"full disk", SQLITE_FULL, "disk full"}, Case{"I/O error", SQLITE_IOERR_WRITE, "a disk error"}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(File());
    auto store = PlayerStore::Open(File());
    store->SetInt("Gold", 300);
    test::LogCapture log;
    test::FailNextWrites(c.rc, 1000);
    store->SetInt("Gold", 400);
    EXPECT_EQ(store->GetInt("Gold"), 400) << "the session plays on with the value";
    EXPECT_EQ(store->PendingWrites(), 1u);
    EXPECT_EQ(store->SaveProblem(), c.words);
    ASSERT_EQ(log.Lines(spdlog::level::err).size(), 1u);
    EXPECT_THAT(log.Lines(spdlog::level::err)[0], HasSubstr("\"Gold\""));
    EXPECT_EQ(OnDisk("Gold"), "300");

    // Still failing: retries change nothing and log nothing new.
    RetryUntilSaved(*store, std::chrono::milliseconds(600));
    store->Flush();
    EXPECT_EQ(store->PendingWrites(), 1u);
    EXPECT_EQ(log.Lines(spdlog::level::err).size(), 2u) << "one more line, from the failed flush";

    // The disk recovers: the next retry (after its backoff) saves it without another set.
    test::ClearWriteFaults();
    RetryUntilSaved(*store, std::chrono::seconds(10));
    EXPECT_EQ(store->PendingWrites(), 0u);
    EXPECT_EQ(store->SaveProblem(), "");
    EXPECT_EQ(OnDisk("Gold"), "400");
  }
}

TEST_F(PlayerStoreFaultsTest, AFlushRetriesAtOnceWhateverTheBackoff) {
  auto store = PlayerStore::Open(File());
  test::FailNextWrites(SQLITE_FULL, 1);
  store->SetInt("XP", 20);
  ASSERT_EQ(store->PendingWrites(), 1u);
  store->Flush();
  EXPECT_EQ(store->PendingWrites(), 0u);
  EXPECT_EQ(OnDisk("XP"), "20");
}

TEST_F(PlayerStoreFaultsTest, AChangeLandsWholeOrNotAtAllAndIsRetriedWhole) {
  auto store = PlayerStore::Open(File());
  {
    const StoreChange reward(store.get());
    store->SetInt("Gold", 100);
    store->SetInt("XP", 20);
    EXPECT_EQ(OnDisk("Gold"), "missing") << "nothing reaches the file before the change ends";
    test::FailNextWrites(SQLITE_IOERR_WRITE, 1);  // the commit's write fails
    store->SetInt("Wing", 1);
  }
  EXPECT_EQ(OnDisk("Gold"), "missing");
  EXPECT_EQ(OnDisk("XP"), "missing");
  EXPECT_EQ(OnDisk("Wing"), "missing");
  EXPECT_EQ(store->PendingWrites(), 3u);
  store->Flush();
  EXPECT_EQ(OnDisk("Gold"), "100");
  EXPECT_EQ(OnDisk("XP"), "20");
  EXPECT_EQ(OnDisk("Wing"), "1");
}

TEST_F(PlayerStoreFaultsTest, ALockHeldByAnotherProcessDelaysTheWriteButLosesNothing) {
  auto store = PlayerStore::Open(File());
  int toChild[2];
  int toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // Holds the write lock until told to let go.
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    const bool locked = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    char byte = locked ? 'L' : 'E';
    (void)!::write(toParent[1], &byte, 1);
    (void)!::read(toChild[0], &byte, 1);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(toParent[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'L');

  store->SetInt("Locked Key", 7);
  EXPECT_EQ(store->GetInt("Locked Key"), 7);
  EXPECT_EQ(store->SaveProblem(), "the save file is in use by another program");
  store->SetInt("Locked Key", 8);  // during the backoff: kept, not tried
  EXPECT_EQ(store->PendingWrites(), 1u);

  (void)!::write(toChild[1], "x", 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  RetryUntilSaved(*store, std::chrono::seconds(10));
  EXPECT_EQ(store->SaveProblem(), "");
  EXPECT_EQ(OnDisk("Locked Key"), "8");
}

}  // namespace
}  // namespace sky
