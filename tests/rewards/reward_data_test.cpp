// rewards.json: the game's own file reads, and a bad value is refused naming its JSON path.

#include "content/reward_data.h"

#include <gtest/gtest.h>

#include "content/data/data_error.h"
#include "platform/app/asset_paths.h"

namespace sky {
namespace {

TEST(RewardData, TheGamesFileHoldsEveryPrize) {
  const RewardData data = LoadRewardData(AssetPaths::Resolve("data/rewards.json"));
  EXPECT_FALSE(data.levelCompletePrizes.empty());
  EXPECT_EQ(data.dailyCalendar.size(), 7u);
  EXPECT_EQ(data.wheelPrizes.size(), 8u);
  EXPECT_GT(data.dailyMissionReward.gold, 0);
  // Days count from 0 here, so the first six expect 250 to 1500 in steps of 250, and index 6
  // expects 3000 where the formula would give 1750.
  for (std::size_t day = 0; day < data.dailyCalendar.size(); ++day) {
    // The calendar's labels are worked out from the day number; the bundles must pay them.
    const int label = day == 6 ? 3000 : static_cast<int>(day + 1) * 250;
    EXPECT_EQ(data.dailyCalendar[day].gold, label) << "day " << day + 1;
  }
}

// Builds a small valid file around the two parts under test, so a refusal can be traced to the
// fragment passed in. An empty `days` stands for a valid calendar of seven entries, not for an
// empty one.
std::string File(const std::string& wheelPrizes, const std::string& days = "") {
  std::string calendar = days;
  if (calendar.empty()) {
    for (int i = 0; i < 7; ++i) calendar += std::string(i ? "," : "") + R"({"name": "d", "Gold": 1})";
  }
  return R"({"level_complete_prizes": [{"name": "p", "Gold": 1}], "daily_mission_reward": {"name": "m"},
    "daily_calendar": [)" +
         calendar + R"(],
    "wheel": {"duration": 5, "speed_multiplier": 5, "tick_sound": "t.ogg", "ease": [[0, 0, 1], [1, 1, 0]],
              "prizes": [)" +
         wheelPrizes + R"(]},
    "rank_track": [{"number": 0, "xp": 10, "reward": {"name": "r", "Gold": 5}}],
    "hourly_reward": {"gold": 100, "interval": 180}})";
}

// A bad value is reported at its own path, an unknown key such as "Gems" at the object that holds
// it, and a wrong count at the list. The second prize "b" is there because a wheel with one prize
// is itself refused.
TEST(RewardData, BadValuesAreRefusedNamingTheirPath) {
  const std::pair<std::string, std::string> cases[] = {
      {File(R"({"name": "a", "Gold": -5}, {"name": "b"})"), "/wheel/prizes/0/Gold"},
      {File(R"({"name": "a", "Gems": 5}, {"name": "b"})"), "/wheel/prizes/0"},
      {File(R"({"name": "a", "AirplaneCards": ["Zeppelin"]}, {"name": "b"})"),
       "/wheel/prizes/0/AirplaneCards/0"},
      {File(R"({"name": "a"})"), "/wheel/prizes"},
      {File(R"({"name": "a"}, {"name": "b"})", R"({"name": "d"})"), "/daily_calendar"},
  };
  for (const auto& [text, path] : cases) {
    SCOPED_TRACE(path);
    try {
      // Returning from this call is the failure. An exception of another type is not caught here
      // and fails the test as well.
      ParseRewardData(text, "rewards.json");
      ADD_FAILURE() << "accepted";
    } catch (const data::DataError& error) {
      EXPECT_NE(std::string(error.what()).find("rewards.json"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace sky
