// What goes in comes back out: every type, awkward keys and values, across a reopen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "platform/store/player_store.h"
#include "store_test_support.h"

namespace sky {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using ::testing::HasSubstr;
using Value = std::variant<int, float, std::string>;

// googletest builds a new fixture for each test, so no test sees another's save. Stores are locals
// of the test body and close before folder_ deletes the folder under them.
class PlayerStoreTest : public ::testing::Test {
protected:
  fs::path File() const { return folder_.Path() / "player.db"; }
  // Opens the same path on each call, so within one test a second call reads back what the first
  // store left on disk.
  std::unique_ptr<PlayerStore> Open() const { return PlayerStore::Open(File()); }

  test::TempFolder folder_;
};

struct Stored {
  std::string key;
  Value value;
};

// The keys must stay distinct, because the reopen test compares the number of stored entries with
// the size of this list. Some differ only in case or a trailing space, to catch a store that folds
// or trims keys. Strings holding a nul need the s suffix: without it, "nul\0key" would be cut to
// "nul".
const std::vector<Stored>& AwkwardEntries() {
  static const std::vector<Stored> entries = {
      {"zero", 0},
      {"negative", -42},
      {"int min", INT_MIN},
      {"int max", INT_MAX},
      {"a tenth", 0.1f},
      {"a third", 1.0f / 3.0f},
      {"negative zero", -0.0f},
      {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
      {"float max", std::numeric_limits<float>::max()},
      {"float lowest", std::numeric_limits<float>::lowest()},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"minus infinity", -std::numeric_limits<float>::infinity()},
      {"nan with payload", std::bit_cast<float>(0x7fc01234u)},
      {"empty string", ""s},
      {"multi-byte", "Höhe 3 000 m ✈ 雲の上 🛩"s},
      {"embedded nul", "before\0after"s},
      {"long text", std::string(100'000, 'x')},
      {"", 7},
      {"Best Score Level 1", 11},
      {"best score level 1", 12},
      {"Best Score Level 1 ", 13},
      {"'; DROP TABLE entries; --", 14},
      {"say \"hi\" ?1 %s \\n", "quotes"s},
      {"nul\0key"s, 15},
      {"ключ", "значение"s},
  };
  return entries;
}

// Picks the setter from the exact type the variant holds, so a float never slips into SetInt
// through a conversion. The branches must be if constexpr, since a string passed to SetInt would
// not compile.
void Set(PlayerStore& store, const Stored& entry) {
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, int>) store.SetInt(entry.key, value);
        if constexpr (std::is_same_v<T, float>) store.SetFloat(entry.key, value);
        if constexpr (std::is_same_v<T, std::string>) store.SetString(entry.key, value);
      },
      entry.value);
}

// Defaults differ from the stored value, so a missing key cannot pass for a stored one.
void ExpectHolds(const PlayerStore& store, const Stored& entry) {
  SCOPED_TRACE("key \"" + entry.key + "\"");
  EXPECT_TRUE(store.HasKey(entry.key));
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // Flipping the lowest bit gives a default that differs from any int without overflowing: 0
        // becomes 1, -42 becomes -41, and INT_MAX becomes INT_MAX - 1, where adding 1 would
        // overflow.
        if constexpr (std::is_same_v<T, int>) {
          EXPECT_EQ(store.GetInt(entry.key, value ^ 1), value);
        }
        if constexpr (std::is_same_v<T, float>) {
          // Floats are compared by their bits. With ==, a lost sign on -0.0f would go unnoticed,
          // and the NaN entry would fail even when stored correctly, since NaN is not equal to
          // itself.
          EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(entry.key, 12345.0f)),
                    std::bit_cast<std::uint32_t>(value));
        }
        if constexpr (std::is_same_v<T, std::string>) {
          EXPECT_EQ(store.GetString(entry.key, "<missing>"), value);
        }
      },
      entry.value);
}

// All entries are written before the first is checked, so a key that overwrote a similar one shows
// up as a wrong value. The second round of checks reads what reached the file.
TEST_F(PlayerStoreTest, ValuesComeBackExactlyBeforeAndAfterReopen) {
  auto store = Open();
  for (const Stored& entry : AwkwardEntries()) Set(*store, entry);
  for (const Stored& entry : AwkwardEntries()) ExpectHolds(*store, entry);

  // The old store has to be closed first. A plain store = Open() would run Open() while the old
  // store still held the file, and would not test a real reopen.
  store = nullptr;
  store = Open();
  for (const Stored& entry : AwkwardEntries()) ExpectHolds(*store, entry);
  // Equal counts show that no two keys were merged and that the store added no entries of its own.
  EXPECT_EQ(store->AllEntries().size(), AwkwardEntries().size());
}

TEST_F(PlayerStoreTest, MissingKeysGiveTheDefault) {
  auto store = Open();
  store->SetInt("Coins", 5);
  // Keys match exactly: neither a different case nor a trailing space finds "Coins".
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_FALSE(store->HasKey("Coins "));
  EXPECT_EQ(store->GetInt("coins", -1), -1);
  EXPECT_EQ(store->GetFloat("coins", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("coins", "none"), "none");
  EXPECT_EQ(store->GetInt("coins"), 0);
  EXPECT_EQ(store->GetString("coins"), "");
}

// A value is readable only as the type it was set with. The int 5 is not widened to 5.0f, and the
// string "7" would turn into a valid number if it were converted, so getting -1 back proves that
// it is not.
TEST_F(PlayerStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
  auto store = Open();
  store->SetInt("an int", 5);
  store->SetFloat("a float", 2.0f);
  store->SetString("a string", "7");

  EXPECT_EQ(store->GetInt("a float", -1), -1);
  EXPECT_EQ(store->GetInt("a string", -1), -1);  // never parsed
  EXPECT_EQ(store->GetFloat("an int", -1.0f), -1.0f);
  EXPECT_EQ(store->GetFloat("a string", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("an int", "d"), "d");
  EXPECT_EQ(store->GetString("a float", "d"), "d");
}

TEST_F(PlayerStoreTest, SetReplacesValueAndTypeOnDiskToo) {
  auto store = Open();
  store->SetInt("Unlocked", 1);
  store->SetString("Unlocked", "all");
  store->SetFloat("Volume", 0.5f);
  store->SetFloat("Volume", 0.25f);

  // Pass 0 checks the live store and then reopens it, and pass 1 runs the same checks on what was
  // read from disk. The reopen that ends pass 1 is not checked.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "live" : "after reopen");
    // The later SetString replaced the int, so asking for an int now gives the default instead of
    // the old 1.
    EXPECT_EQ(store->GetInt("Unlocked", -1), -1);
    EXPECT_EQ(store->GetString("Unlocked"), "all");
    EXPECT_EQ(store->GetFloat("Volume"), 0.25f);
    // Four sets on two keys leave two entries, so a set with a new type replaces the row instead
    // of adding one beside it.
    EXPECT_EQ(store->AllEntries().size(), 2u);
    store = nullptr;
    store = Open();
  }
}

TEST_F(PlayerStoreTest, AllEntriesAreSortedByKeyWithReadableValues) {
  auto store = Open();
  store->SetInt("b", -3);
  store->SetFloat("a", 0.1f);
  store->SetString("c", "x y");
  store->SetInt("B", 1);
  store->SetFloat("d", -0.0f);

  using Type = PlayerStore::ValueType;
  // The order is by character code, not alphabetical: 'B' (66) comes before 'a' (97). Floats use
  // short text, "0.1" and not the longer expansion of the nearest float, and negative zero keeps
  // its sign.
  const std::vector<std::tuple<std::string, Type, std::string>> expected = {
      {"B", Type::Int, "1"},      {"a", Type::Float, "0.1"}, {"b", Type::Int, "-3"},
      {"c", Type::String, "x y"}, {"d", Type::Float, "-0"},
  };
  std::vector<std::tuple<std::string, Type, std::string>> actual;
  for (const auto& entry : store->AllEntries()) actual.emplace_back(entry.key, entry.type, entry.valueText);
  EXPECT_EQ(actual, expected);
}

TEST_F(PlayerStoreTest, OpenCreatesMissingFolders) {
  // Neither "data" nor "skyfarer" exists yet, so Open has to create two levels of folders.
  const fs::path nested = folder_.Path() / "data" / "skyfarer" / "player.db";
  auto store = PlayerStore::Open(nested);
  store->SetInt("x", 1);
  EXPECT_EQ(store->Path(), nested);
  EXPECT_TRUE(fs::is_regular_file(nested));
}

// The main file alone, copied while the store is still open, must hold what was flushed:
// that is what reaches the disk, whatever happens to the log afterwards.
TEST_F(PlayerStoreTest, FlushPutsWritesIntoTheMainFile) {
  auto store = Open();
  store->SetString("flushed", "yes");
  store->Flush();
  store->SetString("not flushed", "still in the log");

  // The copy needs a name of its own. SQLite looks for a log named after the database file, so
  // under this name it finds none and the query sees only what is in the main file.
  const fs::path copy = folder_.Path() / "main-file-only.db";
  fs::copy_file(File(), copy);
  EXPECT_EQ(test::RawQuery(copy, "SELECT value FROM entries WHERE key = 'flushed'"),
            std::vector<std::string>{"yes"});
}

// Another connection holding the write lock makes SQLite refuse the write, as a full or
// read-only disk would.
}  // namespace
}  // namespace sky
