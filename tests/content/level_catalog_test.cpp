// The level records file: what a good file gives, and that every fault names the file and the
// JSON pointer of the bad value instead of crashing or falling back to a default.
#include "content/level_catalog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/level_file.h"

namespace sky {
namespace {

// Records of mode 0 stand on both sides of a mode 1 record, so grouping has to pick them out.
// Optional members are left out of some records to show their defaults, and `layout` and
// `freeFlightMaps` must pass without an "unknown key" error.
const char* kGoodFile = R"({
  "levels": [
    {"ModeNumber": 0, "LevelNumber": 1, "MaxLevelTime": 120, "Gold": 100, "Xp": 20, "Wing": 5,
     "LevelObjective": "Take off", "GameplayAirplane": "trainer", "LevelSprite": "ui/l1.png",
     "layout": {"start": [0, 2, 0]}},
    {"ModeNumber": 1, "LevelNumber": 1, "MaxLevelTime": 200, "Gold": 300, "Xp": 60, "Wing": 10,
     "LevelObjective": "Carry them", "isUnlocked": 0},
    {"ModeNumber": 0, "LevelNumber": 2, "MaxLevelTime": 90, "Gold": 120, "Xp": 25, "Wing": 6,
     "LevelObjective": "Turn"}
  ],
  "freeFlightMaps": [{"anything": true}]
})";

TEST(LevelCatalog, GroupsRecordsByModeInFileOrder) {
  const LevelCatalog catalog = LevelCatalog::Parse(kGoodFile, "levels.json");
  ASSERT_EQ(catalog.Levels(0).size(), 2u);
  ASSERT_EQ(catalog.Levels(1).size(), 1u);
  // Mode 2 is valid but has no records, while -1 and 6 lie outside the range 0 to 5. All three
  // give an empty list, not an error.
  EXPECT_TRUE(catalog.Levels(2).empty());
  EXPECT_TRUE(catalog.Levels(-1).empty());
  EXPECT_TRUE(catalog.Levels(6).empty());

  const LevelDetails& first = catalog.Levels(0)[0];
  EXPECT_EQ(first.LevelNumber, 1);
  EXPECT_EQ(first.MaxLevelTime, 120);
  EXPECT_EQ(first.Gold, 100);
  EXPECT_EQ(first.Xp, 20);
  EXPECT_EQ(first.Wing, 5);
  EXPECT_EQ(first.LevelObjective, "Take off");
  EXPECT_EQ(first.GameplayAirplane, "trainer");
  EXPECT_EQ(first.LevelSprite, "ui/l1.png");
  // The record omits these two members: a missing sprite reads as empty text and a missing unlock
  // flag as 1.
  EXPECT_EQ(first.LevelNumberSprite, "");
  EXPECT_EQ(first.isUnlocked, 1);
  EXPECT_EQ(catalog.Levels(1)[0].isUnlocked, 0);

  // The second argument is a position counted from 0, not a `LevelNumber`: position 1 is level 2,
  // "Turn". Positions outside the list give null.
  EXPECT_EQ(catalog.Find(0, 1)->LevelObjective, "Turn");
  EXPECT_EQ(catalog.Find(0, 2), nullptr);
  EXPECT_EQ(catalog.Find(0, -1), nullptr);
}

struct BadFile {
  const char* what;
  std::string text;
  std::string path;     // JSON pointer the error must name
  std::string problem;  // part of the message
};

// Builds a file with one record that lacks the pay members. `members` follows a comma, so it must
// not be empty if the text is to stay valid JSON.
std::string OneRecord(const std::string& members) {
  return R"({"levels": [{"ModeNumber": 0, "LevelNumber": 1, "LevelObjective": "x", )" + members + "}]}";
}
// The four required numbers. Cases about another member append to it; cases about one of these
// numbers write out their own list.
const std::string kPay = R"("MaxLevelTime": 60, "Gold": 1, "Xp": 1, "Wing": 1)";

class LevelCatalogFaults : public testing::TestWithParam<BadFile> {};

// Runs once for each `BadFile`, so a failing case is reported under its own name and doesn't stop
// the others.
TEST_P(LevelCatalogFaults, NameTheFileAndTheBadValue) {
  const BadFile& bad = GetParam();
  try {
    LevelCatalog::Parse(bad.text, "assets/data/levels.json");
    FAIL() << bad.what << ": no error";
  } catch (const data::DataError& e) {
    EXPECT_EQ(e.File(), "assets/data/levels.json");
    EXPECT_EQ(e.JsonPath(), bad.path) << e.what();
    EXPECT_NE(std::string(e.what()).find(bad.problem), std::string::npos) << e.what();
    // The message has to start with the file name, whatever the JSON path is, even the empty path
    // of a bad root value.
    EXPECT_EQ(std::string(e.what()).rfind("assets/data/levels.json: ", 0), 0u) << e.what();
  }
}

// Where a record has several faults, the case also fixes which is reported first. The records with
// mode -1 and with level 3 lack their pay and objective too, yet the number must be the one named.
// Level 3 is refused because numbers run on within a mode: after level 1 of mode 2, the next must
// be 2. Text that breaks off is reported at the element being read, here "/levels/0".
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCatalogFaults,
    testing::Values(
        BadFile{"not JSON", "{\"levels\": [", "/levels/0", "not valid JSON"},
        BadFile{"not an object", "[1, 2]", "", "expected an object"},
        BadFile{"no levels", "{}", "/levels", "missing"},
        BadFile{"levels not a list", R"({"levels": {}})", "/levels", "expected an array"},
        BadFile{"record not an object", R"({"levels": [3]})", "/levels/0", "expected an object"},
        BadFile{"misspelt member", OneRecord(kPay + R"(, "Gol": 3)"), "/levels/0/Gol", "unknown key"},
        BadFile{"missing pay", OneRecord(R"("MaxLevelTime": 60, "Gold": 1, "Xp": 1)"), "/levels/0/Wing",
                "missing"},
        BadFile{
            "missing objective",
            R"({"levels": [{"ModeNumber": 0, "LevelNumber": 1, "MaxLevelTime": 60, "Gold": 1, "Xp": 1, "Wing": 1}]})",
            "/levels/0/LevelObjective", "missing"},
        BadFile{"gold as text", OneRecord(R"("MaxLevelTime": 60, "Gold": "100", "Xp": 1, "Wing": 1)"),
                "/levels/0/Gold", "expected a whole number, found a string"},
        BadFile{"fractional time", OneRecord(R"("MaxLevelTime": 60.5, "Gold": 1, "Xp": 1, "Wing": 1)"),
                "/levels/0/MaxLevelTime", "expected a whole number, found 60.5"},
        BadFile{"negative pay", OneRecord(R"("MaxLevelTime": 60, "Gold": -5, "Xp": 1, "Wing": 1)"),
                "/levels/0/Gold", "found -5"},
        BadFile{"unlock flag not 0 or 1", OneRecord(kPay + R"(, "isUnlocked": 2)"), "/levels/0/isUnlocked",
                "from 0 to 1"},
        BadFile{"free-flight mode", R"({"levels": [{"ModeNumber": -1, "LevelNumber": 1}]})",
                "/levels/0/ModeNumber", "from 0 to 5"},
        BadFile{"sprite not text", OneRecord(kPay + R"(, "LevelSprite": 4)"), "/levels/0/LevelSprite",
                "expected a string"},
        BadFile{
            "number skipped",
            R"({"levels": [{"ModeNumber": 2, "LevelNumber": 1, "MaxLevelTime": 1, "Gold": 1, "Xp": 1, "Wing": 1,
                    "LevelObjective": "a"}, {"ModeNumber": 2, "LevelNumber": 3}]})",
            "/levels/1/LevelNumber", "expected 2"}),
    [](const testing::TestParamInfo<BadFile>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, and they must be
      // unique. "gold as text" becomes "gold_as_text", so two descriptions must not differ in
      // punctuation alone.
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(LevelFile, ALayoutThatIsNotAnObjectNamesItsPath) {
  // The rest of the record is sound, so the empty array given as the layout is the only fault left
  // to find.
  const nlohmann::json document = data::ParseJsonText(OneRecord(kPay + R"(, "layout": [])"), "levels.json");
  try {
    LevelFile::Read(data::DataNode(document, "levels.json"));
    FAIL() << "no error";
  } catch (const data::DataError& e) {
    EXPECT_EQ(e.JsonPath(), "/levels/0/layout") << e.what();
    EXPECT_NE(std::string(e.what()).find("expected an object"), std::string::npos) << e.what();
  }
}

TEST(LevelCatalog, AMissingFileIsAnErrorNamingIt) {
  try {
    LevelCatalog::Load("/nonexistent/levels.json");
    FAIL();
  } catch (const data::DataError& e) {
    // The whole message is compared: with nothing parsed there is no JSON path, and the problem
    // follows the file name directly.
    EXPECT_EQ(std::string(e.what()), "/nonexistent/levels.json: cannot open the file");
  }
}

TEST(LevelCatalog, TheShippedFileLoadsWhenPresent) {
  const char* assets = std::getenv("SKYFARER_ASSETS");
  // Fatal, because building a path from a null pointer is undefined behaviour. An unset variable
  // fails the test, whereas an absent levels.json below only skips it.
  ASSERT_NE(assets, nullptr);
  const std::filesystem::path file = std::filesystem::path(assets) / "data" / "levels.json";
  // Skipping also returns from the test, so the load below isn't reached without a file.
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no levels.json yet";
  const LevelCatalog catalog = LevelCatalog::Load(file);
  EXPECT_FALSE(catalog.Levels(0).empty());
}

}  // namespace
}  // namespace sky
