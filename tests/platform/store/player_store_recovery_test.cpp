// A save file we cannot use is set aside with its bytes intact and the game starts from defaults.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ctime>
#include <functional>
#include <random>
#include <string_view>

#include "platform/store/corrupt_file.h"
#include "platform/store/player_store.h"
#include "platform/store/store_schema.h"
#include "store_test_support.h"

namespace sky {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class PlayerStoreRecoveryTest : public ::testing::Test {
protected:
  fs::path File() const { return folder_.Path() / "player.db"; }
  std::unique_ptr<PlayerStore> Open() const { return PlayerStore::Open(File()); }
  // A folder apart from the store's, for building the bad files.
  fs::path Scratch() const {
    fs::create_directories(folder_.Path() / "scratch");
    return folder_.Path() / "scratch";
  }
  std::vector<fs::path> CorruptCopies() const {
    return test::FilesStartingWith(folder_.Path(), "player.db.corrupt-");
  }

  test::TempFolder folder_;
};

// A real store holding enough keys to span many pages, as raw bytes.
std::string RealStoreBytes(const fs::path& scratch) {
  const fs::path file = scratch / "real.db";
  {
    auto store = PlayerStore::Open(file);
    for (int i = 0; i < 2000; ++i)
      store->SetString("level " + std::to_string(i) + " best", "a time of some length");
  }
  return test::ReadBytes(file);
}

// A database built by raw SQL, as raw bytes.
std::string RawDatabaseBytes(const fs::path& scratch, const std::string& sql) {
  const fs::path file = scratch / "raw.db";
  const std::string error = test::RawExec(file, sql);
  EXPECT_EQ(error, "") << sql;
  return test::ReadBytes(file);
}

// `name` is `prefix` followed by YYYYMMDD-HHMMSS and nothing else.
bool IsTimestamped(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return false;
  const std::string_view stamp = name.substr(prefix.size());
  constexpr std::string_view kShape = "dddddddd-dddddd";
  if (stamp.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
    if (kShape[i] == 'd' ? !digit : stamp[i] != '-') return false;
  }
  return true;
}

struct BadFile {
  std::string name;
  std::function<std::string(const fs::path& scratch)> makeBytes;
};

const BadFile kBadFiles[] = {
    {"RandomBytes",
     [](const fs::path&) {
       std::mt19937 random(7);
       std::string bytes(8192, '\0');
       for (char& byte : bytes) byte = static_cast<char>(random());
       return bytes;
     }},
    // SQLite reads a file this short as an empty database, and would write over it.
    {"OneStrayByte", [](const fs::path&) { return std::string("x"); }},
    {"TruncatedStore",
     [](const fs::path& scratch) {
       const std::string bytes = RealStoreBytes(scratch);
       return bytes.substr(0, bytes.size() / 2);
     }},
    {"StoreWithADamagedPage",
     [](const fs::path& scratch) {
       std::string bytes = RealStoreBytes(scratch);
       const std::size_t page = 4096;
       std::fill(bytes.begin() + 5 * page, bytes.begin() + 6 * page, '\x5a');
       return bytes;
     }},
    {"AnotherProgramsDatabase",
     [](const fs::path& scratch) {
       return RawDatabaseBytes(scratch,
                               "CREATE TABLE highscores (name TEXT, score INTEGER);"
                               "INSERT INTO highscores VALUES ('ace', 9000);");
     }},
    {"MarkedAsOursWithoutOurTable",
     [](const fs::path& scratch) {
       return RawDatabaseBytes(scratch,
                               "PRAGMA application_id = " + std::to_string(store_schema::kApplicationId) +
                                   "; PRAGMA user_version = 1; CREATE TABLE entries (key TEXT, value TEXT);");
     }},
    // Ours, but older than any version this game can bring forward. (A newer one is never
    // moved: see player_store_migration_test.cpp.)
    {"StoreFromBeforeTheFirstVersion",
     [](const fs::path& scratch) {
       RealStoreBytes(scratch);
       EXPECT_EQ(test::RawExec(scratch / "real.db", "PRAGMA user_version = 0"), "");
       return test::ReadBytes(scratch / "real.db");
     }},
};

class BadFileTest : public PlayerStoreRecoveryTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, IsMovedAsideAndReplacedByAFreshStore) {
  const std::string bytes = GetParam().makeBytes(Scratch());
  test::WriteBytes(File(), bytes);

  test::LogCapture log;
  auto store = Open();

  const auto copies = CorruptCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(IsTimestamped(copies[0].filename().string(), "player.db.corrupt-")) << copies[0];
  EXPECT_TRUE(test::ReadBytes(copies[0]) == bytes) << "the corrupt copy does not hold the original bytes";
  const auto errors = log.Lines(spdlog::level::err);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr(File().string()));
  EXPECT_THAT(errors[0], HasSubstr(copies[0].string()));

  EXPECT_TRUE(store->AllEntries().empty());
  EXPECT_EQ(store->GetString("level 1 best", "none"), "none");
  store->SetInt("Coins", 3);
  store = nullptr;
  EXPECT_EQ(Open()->GetInt("Coins"), 3);
}

INSTANTIATE_TEST_SUITE_P(PlayerStore, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return info.param.name; });

// A foreign file's unflushed log must go with it: left behind, SQLite would replay it into
// the fresh store that takes the old name.
TEST_F(PlayerStoreRecoveryTest, ForeignLogMovesWithItsFile) {
  const fs::path source = Scratch() / "foreign.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                         "CREATE TABLE highscores (name TEXT); INSERT INTO highscores VALUES ('ace');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const std::string mainBytes = test::ReadBytes(source);
  const std::string logBytes = test::ReadBytes(fs::path(source.string() + "-wal"));
  sqlite3_close(db);
  ASSERT_FALSE(logBytes.empty());
  test::WriteBytes(File(), mainBytes);
  test::WriteBytes(File().string() + "-wal", logBytes);

  auto store = Open();
  store->SetInt("Coins", 1);
  store->Flush();

  const auto copies = CorruptCopies();
  ASSERT_EQ(copies.size(), 2u);  // the file and its log
  EXPECT_TRUE(test::ReadBytes(copies[0]) == mainBytes);
  EXPECT_EQ(copies[1].string(), copies[0].string() + "-wal");
  EXPECT_TRUE(test::ReadBytes(copies[1]) == logBytes);
  EXPECT_EQ(test::RawQuery(File(), "SELECT name FROM sqlite_schema"), std::vector<std::string>{"entries"});
}

// An empty file holds nothing to keep (SQLite reads it as an empty database), so it is simply
// replaced: a warning, but no corrupt copy and no error.
TEST_F(PlayerStoreRecoveryTest, EmptyFileIsReplacedWithoutACopy) {
  test::WriteBytes(File(), "");
  test::LogCapture log;
  auto store = Open();
  EXPECT_TRUE(CorruptCopies().empty());
  EXPECT_TRUE(log.Lines(spdlog::level::err).empty());
  EXPECT_THAT(log.Lines(spdlog::level::warn), ::testing::ElementsAre(HasSubstr(File().string())));

  store->SetInt("Coins", 2);
  store = nullptr;
  EXPECT_EQ(Open()->GetInt("Coins"), 2);
}

TEST_F(PlayerStoreRecoveryTest, UnusablePathThrowsNamingIt) {
  const fs::path aFile = folder_.Path() / "a file";
  test::WriteBytes(aFile, "not a folder");
  const fs::path aFolder = folder_.Path() / "a folder.db";
  fs::create_directory(aFolder);

  struct Unusable {
    fs::path storeFile;
    fs::path named;  // what the message must point the player at
  };
  for (const Unusable& c : {Unusable{aFile / "player.db", aFile}, Unusable{aFolder, aFolder}}) {
    SCOPED_TRACE(c.storeFile.string());
    try {
      PlayerStore::Open(c.storeFile);
      ADD_FAILURE() << "expected StoreError";
    } catch (const StoreError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.named.string()));
    }
  }
  EXPECT_EQ(test::ReadBytes(aFile), "not a folder");
  EXPECT_TRUE(fs::is_empty(aFolder));
}

TEST_F(PlayerStoreRecoveryTest, CorruptCopiesAreNamedByTimeAndNeverOverwritten) {
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 7;
  local.tm_min = 8;
  local.tm_sec = 9;
  local.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));

  const std::string stem = File().string() + ".corrupt-20240305-070809";
  const std::vector<std::string> expected = {stem, stem + "-1", stem + "-2"};
  for (const std::string& name : expected) {
    test::WriteBytes(File(), "bytes for " + name);
    EXPECT_EQ(MoveAsideCorrupt(File(), when).string(), name);
  }
  for (const std::string& name : expected) EXPECT_EQ(test::ReadBytes(name), "bytes for " + name);
}

}  // namespace
}  // namespace sky
