/*
 * Runs the static getters and setters of GameConstants against the store of a TestWorld, and reads
 * the raw keys back to see what was really written. Each test, and in the star test each case,
 * creates its own TestWorld first, because the expected defaults hold only while nothing is
 * stored. Most checks are tables of cases run in a loop; in the increment test the rows share one
 * store, so their order matters. Raw reads mostly pass a fallback that differs from the expected
 * value, so a key that was never written fails the check.
 */
#include "core/game_constants.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <utility>

#include "support/test_world.h"

namespace sky {
namespace {

TEST(GameConstants, FreshInstallReadsEveryDefault) {
  test::TestWorld world;
  struct Case {
    const char* what;
    std::function<int()> read;
    int expected;
  };
  // Plain getters go in as they are, and those that take an index are wrapped in a lambda. The
  // selected aircraft counts from 1 while the unlock index counts from 0, so aircraft 5 is index
  // 4.
  const Case cases[] = {
      {"gold", GameConstants::GetGold, 0},
      {"diamonds", GameConstants::GetDiamond, 0},
      {"xp", GameConstants::GetXp, 0},
      {"wings", GameConstants::GetWing, 0},
      {"one spin", GameConstants::GetSpinner, 1},
      {"mode", GameConstants::GetModeSelected, 0},
      {"level", GameConstants::GetLevelSelected, 0},
      {"learner level 0 open", [] { return GameConstants::GetLearnerModeLevelUnlock(0); }, 1},
      {"learner level 1 locked", [] { return GameConstants::GetLearnerModeLevelUnlock(1); }, 0},
      {"aircraft 5 selected", GameConstants::GetAirPlaneSelected, 5},
      {"aircraft 5 owned", [] { return GameConstants::GetAirplaneUnlock(4); }, 1},
      {"aircraft 4 locked", [] { return GameConstants::GetAirplaneUnlock(3); }, 0},
      {"no checkpoint", GameConstants::GetLastCheckPoint, -1},
      {"no revive", GameConstants::GetIsRevive, 0},
      {"daily mission count", GameConstants::GetDailyMissionCount, -1},
      {"daily mission off", GameConstants::GetTurnOnDailyMission, 0},
      {"not a daily mission", GameConstants::GetIsDailyMission, 0},
      {"pick-and-drop progress", GameConstants::GetPickAndDropLevelSelected, 0},
      {"racing progress", GameConstants::GetRacingLevelSelected, 0},
      {"rank reward", [] { return GameConstants::GetFlightToGloryReward(2); }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
  EXPECT_EQ(world.Store().GetString(keys::kUsername, "Name"), "Name");
  // This has to come after the reads above: a getter that saved its default would leave an entry
  // behind.
  EXPECT_TRUE(world.Store().AllEntries().empty()) << "reading defaults writes nothing";
}

TEST(GameConstants, ComposedKeysAreExactAndTheStoredValueWinsOverTheComputedDefault) {
  test::TestWorld world;
  // Index 4 reads 1 when nothing is stored, so writing 0 shows that a stored zero is not mistaken
  // for a missing value.
  GameConstants::SetAirplaneUnlock(4, 0);
  EXPECT_EQ(GameConstants::GetAirplaneUnlock(4), 0) << "the default aircraft is locked for good";
  EXPECT_EQ(world.Store().GetInt("AirplaneUnlock4", -7), 0);
  GameConstants::SetLearnerModeLevelUnlock(0, 0);
  GameConstants::SetLearnerModeLevelUnlock(12, 1);
  EXPECT_EQ(GameConstants::GetLearnerModeLevelUnlock(0), 0);
  // The key is matched letter for letter, spelling included. Changing it would cut players off
  // from progress saved under it.
  EXPECT_EQ(world.Store().GetInt("LeanrnerModeLevelUnlock12", -7), 1);
  GameConstants::SetFlightToGloryRewardObtained(3);
  EXPECT_EQ(world.Store().GetInt("FlightToGloryReward3", -7), 1);
  GameConstants::SetFlightToGloryRewardReset(3);
  EXPECT_EQ(GameConstants::GetFlightToGloryReward(3), 0);

  // Reopening shows that the values reached storage and that the getters use the reopened store.
  world.ReopenStore();
  EXPECT_EQ(GameConstants::GetAirplaneUnlock(4), 0) << "survives a restart";
  EXPECT_EQ(GameConstants::GetLearnerModeLevelUnlock(12), 1);
}

TEST(GameConstants, CareerProgressByModeUsesEachModesOwnKeyAndIgnoresOtherModes) {
  test::TestWorld world;
  const std::pair<int, const char*> modes[] = {{1, "PickAndDropLevelSelected"},
                                               {2, "AirDropLevelSelected"},
                                               {3, "RescueLevelSelected"},
                                               {4, "RacingLevelSelected"},
                                               {5, "BonusLevelSelected"}};
  for (const auto& [mode, key] : modes) {
    SCOPED_TRACE(key);
    // Each mode gets its own number, so two modes sharing a key would show up: mode 3 stores 30
    // and reads 31 after the increment.
    GameConstants::SetCareerLevelSelected(mode, mode * 10);
    GameConstants::IncrementCareerLevelSelected(mode);
    EXPECT_EQ(world.Store().GetInt(key, -7), mode * 10 + 1);
    EXPECT_EQ(GameConstants::GetCareerLevelSelected(mode), mode * 10 + 1);
  }
  EXPECT_EQ(world.Store().AllEntries().size(), 5u) << "one key per career mode";
  // These lie just outside the range 1 to 5, plus 0. Setting and incrementing must do nothing, and
  // reading gives 0.
  for (int mode : {-1, 0, 6}) {
    SCOPED_TRACE(mode);
    GameConstants::SetCareerLevelSelected(mode, 3);
    GameConstants::IncrementCareerLevelSelected(mode);
    EXPECT_EQ(GameConstants::GetCareerLevelSelected(mode), 0);
  }
  EXPECT_EQ(world.Store().AllEntries().size(), 5u) << "free flight, learner and unknown modes write nothing";
  EXPECT_EQ(GameConstants::GetLevelSelected(), 0) << "the learner level has its own key";
}

TEST(GameConstants, IncrementsAreReadAddWriteFromTheDefaultWithoutClamping) {
  test::TestWorld world;
  struct Case {
    const char* what;
    std::function<void()> act;
    std::function<int()> read;
    int expected;
  };
  // The rows run from top to bottom on one store. The two spinner rows depend on it: the first
  // takes the default 1 to 0, the second takes 0 to -1.
  const Case cases[] = {
      {"first daily mission counts from -1 to 0", GameConstants::IncrementDailyMissionCount,
       GameConstants::GetDailyMissionCount, 0},
      {"first checkpoint counts from -1 to 0", GameConstants::IncrementLastCheckPoint,
       GameConstants::GetLastCheckPoint, 0},
      {"spins count down from the one free spin", GameConstants::DecrementSpinner, GameConstants::GetSpinner,
       0},
      {"spins may go negative", GameConstants::DecrementSpinner, GameConstants::GetSpinner, -1},
      {"gold 200 minus 500 stores minus 300",
       [] {
         GameConstants::SetGold(200);
         GameConstants::IncrementGold(-500);
       },
       GameConstants::GetGold, -300},
      {"progress increments", GameConstants::IncrementBonusLevelSelected,
       GameConstants::GetBonusLevelSelected, 1},
      {"a huge balance stops at the 32-bit limit instead of wrapping",
       [] {
         // Starting one below the limit, adding 10 would overflow a 32-bit int, so the sum has to
         // be capped at INT_MAX.
         GameConstants::SetXp(INT_MAX - 1);
         GameConstants::IncrementXp(10);
       },
       GameConstants::GetXp, INT_MAX},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(c.read(), c.expected) << c.what;
  }
  // An earlier row left the checkpoint at 0, so this must really write -1. The fallback 99 tells a
  // stored -1 from a missing key, which the getter would also report as -1.
  GameConstants::SetDefaultCheckPoint();
  EXPECT_EQ(world.Store().GetInt("LastCheckPoint", 99), -1);
}

TEST(GameConstants, ALearnerLevelKeepsItsBestStarsAndOtherFlightsKeepNone) {
  struct Case {
    const char* what;
    // A `stored` of -1 means that no earlier result is put in the store; `kept` is what must be
    // readable afterwards.
    int mode, daily, stored, stars, kept;
  };
  const Case cases[] = {
      {"a first finish", 0, 0, -1, 4, 4},
      {"a better flight", 0, 0, 3, 5, 5},
      {"a worse flight keeps the best", 0, 0, 5, 3, 5},
      {"a career mission keeps none", 3, 0, -1, 5, 0},
      {"a daily mission keeps none", 0, 1, -1, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each case keeps the best stars of one row from leaking into the next.
    test::TestWorld world;
    // RecordBestStars is given only the stars, so mode, level and daily flag have to be set before
    // it is called.
    GameConstants::SetModeSelected(c.mode);
    GameConstants::SetLevelSelected(2);
    GameConstants::SetIsDailyMission(c.daily);
    if (c.stored >= 0) world.Store().SetInt("LearnerLevelBestStars2", c.stored);
    // With 5 stored, a flight of 3 leaves 5; with 3 stored, a flight of 5 replaces it. In mode 3
    // or on a daily mission nothing is kept, even for 5 stars.
    GameConstants::RecordBestStars(c.stars);
    EXPECT_EQ(GameConstants::GetLearnerLevelBestStars(2), c.kept);
    EXPECT_EQ(world.Store().GetInt("LearnerLevelBestStars2", 0), c.kept) << "under its own key";
    EXPECT_EQ(GameConstants::GetLearnerLevelBestStars(1), 0) << "other levels untouched";
  }
}

}  // namespace
}  // namespace sky
