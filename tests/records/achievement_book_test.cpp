// The achievements file: the shipped one reads, and every kind of fault is named with its place.
#include "records/achievement_book.h"

#include <gtest/gtest.h>

#include "platform/app/asset_paths.h"

namespace sky {
namespace {

// Find has to return the address of the very entry asked about. Two entries sharing an id could
// not both pass, so the loop also proves that the ids are distinct.
TEST(AchievementBook, TheShippedFileOffersAboutTwentyDistinctAchievements) {
  const AchievementBook book = AchievementBook::Load(AssetPaths::Resolve("data/achievements.json"));
  EXPECT_GE(book.achievements.size(), 18u);
  for (const AchievementDef& def : book.achievements) EXPECT_EQ(book.Find(def.id), &def) << def.id;
}

// Each text is valid JSON with a single fault, so the error comes from Parse and not from the JSON
// reader. `says` is only a part of the message; the number in its path is the entry's index from
// 0, and a repeated id is blamed on the later entry.
TEST(AchievementBook, AFaultIsNamedWithItsJsonPath) {
  struct Case {
    const char* json;
    const char* says;
  };
  const Case cases[] = {
      {R"([])", "a.json: expected an object"},
      {R"({"list": []})", "a.json: /list: unknown member"},
      {R"({"achievements": [{"title": "T", "line": "L", "kind": "take_off"}]})",
       "/achievements/0/id: missing"},
      {R"({"achievements": [{"id": "Big", "title": "T", "line": "L", "kind": "take_off"}]})",
       "/achievements/0/id: expected lower-case"},
      {R"({"achievements": [{"id": "a", "title": "T", "line": "L", "kind": "fly"}]})",
       "/achievements/0/kind: unknown kind \"fly\""},
      {R"({"achievements": [{"id": "a", "title": "T", "line": "L", "kind": "mode_finished", "mode": 7}]})",
       "/achievements/0/mode: expected 1 to 5"},
      {R"({"achievements": [{"id": "a", "title": "T", "line": "L", "kind": "take_off", "mode": 1}]})",
       "/achievements/0/mode: unknown member for kind \"take_off\""},
      {R"({"achievements": [{"id": "a", "title": "T", "line": "L", "kind": "race_won", "margin": -1}]})",
       "/achievements/0/margin: expected a number of seconds"},
      {R"({"achievements": [{"id": "a", "title": "", "line": "L", "kind": "take_off"}]})",
       "/achievements/0/title: expected a non-empty string"},
      {R"({"achievements": [{"id": "a", "title": "T", "line": "L", "kind": "take_off"},
                            {"id": "a", "title": "T", "line": "L", "kind": "clean_flight"}]})",
       "/achievements/1/id: \"a\" is used twice"},
  };
  for (const Case& c : cases) {
    try {
      // The name passed here only labels the messages; no such file is opened. An exception of
      // another type is not caught below and fails the test.
      AchievementBook::Parse(nlohmann::json::parse(c.json), "a.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const AchievementDataError& error) {
      // The full message is printed on a mismatch, so a changed wording can be read straight from
      // the output.
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace sky
