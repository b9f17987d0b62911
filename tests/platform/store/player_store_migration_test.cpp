// A save from an older version of the game is brought forward with every value kept; one from
// a newer version is refused and left exactly as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

#include "platform/store/player_store.h"
#include "platform/store/store_migration.h"
#include "platform/store/store_schema.h"
#include "store_test_support.h"

namespace sky {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A made-up history of three versions. Version 1 called the coins "coins"; version 2 renamed
// them; version 3 keeps the count of unlocked levels instead of the last level reached.
constexpr StoreMigration kSteps[] = {
    {.from = 1, .sql = "UPDATE entries SET key = 'Coins' WHERE key = 'coins'"},
    {.from = 2,
     .sql = "INSERT INTO entries (key, type, value) SELECT 'LevelsUnlocked', 0, value + 1 FROM entries "
            "WHERE key = 'LevelReached'; DELETE FROM entries WHERE key = 'LevelReached'"},
};
constexpr StoreHistory kHistory{.firstVersion = 1, .steps = kSteps};

// The history as it stood at `version`.
StoreHistory HistoryUpTo(std::int32_t version) {
  return {.firstVersion = 1, .steps = std::span(kSteps).first(static_cast<std::size_t>(version - 1))};
}

// Every file in `folder` with a digest of its bytes, readable in a failure message.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string bytes = test::ReadBytes(entry.path());
    files[entry.path().filename().string()] =
        fmt::format("{} bytes, hash {:x}", bytes.size(), std::hash<std::string>{}(bytes));
  }
  return files;
}

class PlayerStoreMigrationTest : public ::testing::Test {
protected:
  fs::path File() const { return folder_.Path() / "player.db"; }
  std::string FileVersion() const {
    const auto rows = test::RawQuery(File(), "PRAGMA user_version");
    return rows.empty() ? "none" : rows.front();
  }
  // A save written by the game at `version`, as a player of that version left it.
  void WriteSaveOfVersion(std::int32_t version) const {
    auto store = PlayerStore::Open(File(), HistoryUpTo(version));
    store->SetInt(version == 1 ? "coins" : "Coins", 250);
    store->SetInt("LevelReached", 4);
    store->SetString("PlayerName", "Ada");
    store->SetFloat("Volume", 0.7f);
  }

  test::TempFolder folder_;
};

TEST_F(PlayerStoreMigrationTest, EveryOlderVersionComesForwardWithThePlayersValues) {
  for (const std::int32_t version : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "version " << version);
    fs::remove(File());
    WriteSaveOfVersion(version);
    ASSERT_EQ(FileVersion(), std::to_string(version));

    {
      test::LogCapture log;
      auto store = PlayerStore::Open(File(), kHistory);
      EXPECT_TRUE(store->MovedAsideCopy().empty());
      EXPECT_EQ(store->GetInt("Coins"), 250);
      EXPECT_FALSE(store->HasKey("coins"));
      EXPECT_EQ(store->GetInt("LevelsUnlocked"), 5);
      EXPECT_FALSE(store->HasKey("LevelReached"));
      EXPECT_EQ(store->GetString("PlayerName"), "Ada");
      EXPECT_EQ(store->GetFloat("Volume"), 0.7f);
      EXPECT_THAT(log.Lines(spdlog::level::info),
                  ::testing::Contains(HasSubstr(fmt::format("from version {} to 3", version))));
      store->SetInt("Coins", 300);
    }
    EXPECT_EQ(FileVersion(), "3");
    EXPECT_TRUE(test::FilesStartingWith(folder_.Path(), "player.db.corrupt-").empty());

    // Brought forward once: opening again runs no step (a second run would lose the level).
    test::LogCapture log;
    auto again = PlayerStore::Open(File(), kHistory);
    EXPECT_EQ(again->GetInt("Coins"), 300);
    EXPECT_EQ(again->GetInt("LevelsUnlocked"), 5);
    EXPECT_TRUE(log.Lines(spdlog::level::info).empty());
  }
}

// The steps and the new version are one transaction: a later step failing undoes the earlier
// ones, and the file keeps its place and its version for a game that can bring it forward.
TEST_F(PlayerStoreMigrationTest, AFailingStepLeavesTheFileAsItWas) {
  WriteSaveOfVersion(1);
  const auto before = FolderBytes(folder_.Path());
  const StoreMigration brokenSteps[] = {kSteps[0], {.from = 2, .sql = "UPDATE no_such_table SET x = 1"}};

  try {
    PlayerStore::Open(File(), StoreHistory{.firstVersion = 1, .steps = brokenSteps});
    ADD_FAILURE() << "expected StoreError";
  } catch (const StoreError& error) {
    EXPECT_THAT(error.what(), HasSubstr(File().string()));
    EXPECT_THAT(error.what(), HasSubstr("from version 1 to 3"));
  }

  EXPECT_EQ(FolderBytes(folder_.Path()), before) << "the failed migration changed the folder";
  EXPECT_EQ(FileVersion(), "1");
  auto store = PlayerStore::Open(File(), kHistory);
  EXPECT_EQ(store->GetInt("Coins"), 250);
}

// A newer game's save is never moved aside, migrated or written: the error says why, and this
// game plays on without saving while the file stays byte for byte as the newer game left it.
TEST_F(PlayerStoreMigrationTest, ASaveFromANewerVersionIsRefusedAndLeftUntouched) {
  const std::int32_t newer = store_schema::kVersion + 1;
  struct NewerSave {
    const char* name;
    std::string sql;  // what the newer game did to the file
  };
  const NewerSave saves[] = {
      {"same layout", fmt::format("PRAGMA user_version = {}", newer)},
      {"changed layout",
       fmt::format("ALTER TABLE entries ADD COLUMN changed INTEGER; PRAGMA user_version = {}", newer)},
  };
  for (const NewerSave& save : saves) {
    SCOPED_TRACE(save.name);
    fs::remove_all(folder_.Path());
    fs::create_directories(folder_.Path());
    PlayerStore::Open(File())->SetInt("Coins", 900);
    ASSERT_EQ(test::RawExec(File(), save.sql), "");
    const auto before = FolderBytes(folder_.Path());

    test::LogCapture log;
    std::string reason;
    try {
      PlayerStore::Open(File());
      ADD_FAILURE() << "expected StoreError";
    } catch (const StoreError& error) {
      reason = error.what();
    }
    EXPECT_THAT(reason, HasSubstr(File().string()));
    EXPECT_THAT(reason, HasSubstr("newer version"));
    EXPECT_THAT(reason, HasSubstr(fmt::format("save version {}", newer)));
    EXPECT_TRUE(log.Lines(spdlog::level::err).empty());

    auto withoutFile = PlayerStore::OpenWithoutFile(reason);
    withoutFile->SetInt("Coins", 5);
    withoutFile->Flush();
    withoutFile = nullptr;
    EXPECT_EQ(FolderBytes(folder_.Path()), before) << "the newer save was changed";
  }
}

// A newer game killed before it checkpointed holds the new version in its log only: the header
// reads as ours, so SQLite's view decides, and neither the file nor the log may change.
TEST_F(PlayerStoreMigrationTest, ANewerVersionStillInTheLogIsRefusedAndTheLogKept) {
  PlayerStore::Open(File())->SetInt("Coins", 900);
  const fs::path log = File().string() + "-wal";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const std::string bump = fmt::format("PRAGMA user_version = {}", store_schema::kVersion + 1);
  ASSERT_EQ(sqlite3_exec(db, bump.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const std::string mainBytes = test::ReadBytes(File());
  const std::string logBytes = test::ReadBytes(log);
  ASSERT_FALSE(logBytes.empty());

  try {
    PlayerStore::Open(File());
    ADD_FAILURE() << "expected StoreError";
  } catch (const StoreError& error) {
    EXPECT_THAT(error.what(), HasSubstr("newer version"));
  }
  EXPECT_TRUE(test::ReadBytes(File()) == mainBytes) << "the file changed";
  EXPECT_TRUE(test::ReadBytes(log) == logBytes) << "the log changed";
  EXPECT_TRUE(test::FilesStartingWith(folder_.Path(), "player.db.corrupt-").empty());
}

}  // namespace
}  // namespace sky
