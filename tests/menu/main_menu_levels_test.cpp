// The learner level list, the choice of a level and the daily mission.

#include <gtest/gtest.h>

#include "core/game_constants.h"
#include "core/player_data.h"
#include "menu/level_tile.h"
#include "menu/menu_fixture.h"
#include "platform/anim/tween.h"

namespace sky {
namespace {

using test::MenuFixture;
using Strings = std::vector<std::string>;

// Makes each record differ from its neighbours, so a tile filled from the wrong record is noticed.
// A count of 3 gives level numbers 1 to 3, gold 100, 200 and 300, and models m0 to m2; a count of
// 0 gives an empty list.
std::vector<LevelDetails> LearnerRecords(int count) {
  std::vector<LevelDetails> records;
  for (int i = 0; i < count; ++i) {
    LevelDetails record;
    record.ModeNumber = 0;
    record.LevelNumber = i + 1;
    record.Gold = 100 * (i + 1);
    record.MainMenuAirplaneModel = "m" + std::to_string(i);
    records.push_back(record);
  }
  return records;
}

// The menu of a returning player: the unlock flags are stored before it is built.
struct ListCase {
  const char* name;
  std::vector<int> flags;  // stored "LeanrnerModeLevelUnlock" + i, in order
  std::vector<bool> pressable;
  int highlighted;  // zero-based tile, -1 none
};

class LearnerList : public ::testing::TestWithParam<ListCase> {};

TEST_P(LearnerList, TilesFollowTheStoredFlags) {
  const ListCase& c = GetParam();
  // There is one record per flag, so the flag list alone sets the length of the level list. The
  // callback borrows the case by reference and runs while the fixture is being constructed.
  MenuFixture f({.learnerLevels = LearnerRecords(static_cast<int>(c.flags.size())), .beforeBuild = [&] {
                   for (std::size_t i = 0; i < c.flags.size(); ++i) {
                     GameConstants::SetLearnerModeLevelUnlock(static_cast<int>(i), c.flags[i]);
                   }
                 }});
  MainMenuManager& rebuilt = *f.menu;
  // This has to be fatal: the loop below indexes the tiles by the flag count, and a shorter list
  // would be read past its end.
  ASSERT_EQ(rebuilt.LearnerLevelsTemp.size(), c.flags.size());
  for (std::size_t i = 0; i < c.flags.size(); ++i) {
    SCOPED_TRACE(i);
    LevelTile& tile = *rebuilt.LearnerLevelsTemp[i];
    EXPECT_EQ(tile.LevelNumber, static_cast<int>(i) + 1);
    EXPECT_EQ(tile.CoinText->text, std::to_string(100 * (i + 1)));
    EXPECT_TRUE(tile.GetEntity().ActiveSelf());
    EXPECT_EQ(tile.GetEntity().GetComponent<Button>()->interactable, c.pressable[i]);
    const bool highlighted = static_cast<int>(i) == c.highlighted;
    // The highlight has two signs that must agree: a material set on the background and a number
    // tween that plays by itself. Checking both on each tile also proves that the other tiles
    // carry neither.
    EXPECT_EQ(tile.LevelBg->material.has_value(), highlighted);
    EXPECT_EQ(tile.LevelNumberSprite->GetEntity().GetComponent<Tween>()->autoPlay, highlighted);
  }
  // Temp is set exactly when some tile is highlighted, so with flags {0, 0, 0} it stays empty.
  EXPECT_EQ(static_cast<bool>(rebuilt.Temp), c.highlighted >= 0);
}

// With {1, 0, 1} tiles 0 and 2 can both be pressed, but the highlight goes to tile 2. With {1, 2,
// -1} just the value 1 counts as unlocked, so tiles 1 and 2 stay locked and the highlight stays on
// tile 0.
INSTANTIATE_TEST_SUITE_P(
    Flags, LearnerList,
    ::testing::Values(ListCase{"NoneUnlocked", {0, 0, 0}, {false, false, false}, -1},
                      ListCase{"FirstOnly", {1, 0, 0}, {true, false, false}, 0},
                      ListCase{"LastInListOrderWinsOverTheNewest", {1, 0, 1}, {true, false, true}, 2},
                      ListCase{"OnlyExactlyOneIsPressable", {1, 2, -1}, {true, false, false}, 0}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// The next mark needs a level that is open and has no stars yet. In the second case level 0 has 4
// stars, so the mark moves to tile 1. In the last case both open levels have stars and the third,
// without stars, is locked, so no tile is marked.
TEST(LearnerLevels, TilesShowTheBestStarsAndMarkTheNextLevelToFly) {
  struct Case {
    const char* what;
    std::vector<int> flags, best;  // stored unlock flags and best stars, per level
    int next;                      // zero-based tile marked next, -1 none
  };
  const Case cases[] = {
      {"a fresh install flies the first", {1, 0, 0}, {0, 0, 0}, 0},
      {"the newest open level is next", {1, 1, 0}, {4, 0, 0}, 1},
      {"every open level finished: none is next", {1, 1, 0}, {5, 3, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuFixture f({.learnerLevels = LearnerRecords(3), .beforeBuild = [&] {
                     for (int i = 0; i < 3; ++i) {
                       GameConstants::SetLearnerModeLevelUnlock(i, c.flags[i]);
                       // A best of 0 is left out of the store, so such a level is read as it would
                       // be after a fresh install, with no key present.
                       if (c.best[i] > 0)
                         PlayerData().SetInt("LearnerLevelBestStars" + std::to_string(i), c.best[i]);
                     }
                   }});
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      LevelTile& tile = *f.menu->LearnerLevelsTemp[i];
      int shown = 0;
      // Stars are counted by their own switch, apart from the row that holds them. A locked level
      // must therefore have its row off and no star lit.
      for (const Ref<Entity>& star : tile.Stars) shown += star->ActiveSelf() ? 1 : 0;
      EXPECT_EQ(shown, c.best[i]);
      EXPECT_EQ(tile.StarRow->ActiveSelf(), c.flags[i] == 1) << "a locked level shows no stars";
      EXPECT_EQ(tile.NextMark->ActiveSelf(), i == c.next);
    }
  }
}

// Nothing is stored before the menu is built, so this checks the default: tile 0 can be pressed
// without any saved flag.
TEST(LearnerLevels, AFreshInstallHasTheFirstLevelOpen) {
  MenuFixture f({.learnerLevels = LearnerRecords(3)});
  ASSERT_EQ(f.menu->LearnerLevelsTemp.size(), 3u);
  EXPECT_TRUE(f.menu->LearnerLevelsTemp[0]->GetEntity().GetComponent<Button>()->interactable);
  EXPECT_FALSE(f.menu->LearnerLevelsTemp[1]->GetEntity().GetComponent<Button>()->interactable);
}

TEST(LearnerLevels, ChoosingATileStoresTheLevelAndLoadsTheFlight) {
  MenuFixture f({.learnerLevels = LearnerRecords(3)});
  Strings placed;
  // Records which model ids the menu asks for and hands back a plain entity, so the choice of
  // aircraft can be checked without loading a real one.
  f.menu->menuAirplaneModels = [&](const std::string& id) -> Prefab {
    placed.push_back(id);
    return [](Scene& scene) -> Entity& { return scene.CreateEntity("MenuModel"); };
  };
  // The mode decides where a chosen tile leads: 0 goes straight to loading, while the career mode
  // in the next test goes to the hangar.
  GameConstants::SetModeSelected(0);
  // Drops the calls logged while the menu was built, so the list read below starts with those of
  // the tile press.
  f.ads->Take();
  f.menu->LearnerLevelsTemp[0]->SelectLevel();
  // The stored level is the zero-based index, while the logged event counts from one: the first
  // tile stores 0 and logs Lvl1.
  EXPECT_EQ(GameConstants::GetLevelSelected(), 0);
  EXPECT_EQ(f.Stack(), (Strings{"Main", "Loading"})) << "learner levels bring their own aircraft";
  EXPECT_TRUE(f.menu->Garage->ActiveSelf());
  EXPECT_TRUE(f.menu->MovementCamera->ActiveSelf());
  EXPECT_EQ(placed, Strings{"m0"});
  const Strings calls = f.ads->Take();
  // Guards the two indexed reads below. Calls after the first two are left unchecked; the
  // interstitial has to come before the event.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "interstitial");
  EXPECT_EQ(calls[1], "event Lvl1_selected");
}

TEST(LearnerLevels, InACareerModeATileLeadsToTheHangar) {
  MenuFixture f({.learnerLevels = LearnerRecords(2)});
  Strings placed;
  f.menu->menuAirplaneModels = [&](const std::string& id) -> Prefab {
    placed.push_back(id);
    return [](Scene& scene) -> Entity& { return scene.CreateEntity("MenuModel"); };
  };
  GameConstants::SetModeSelected(4);
  // Calls the manager directly with the zero-based index, so 1 means the second record. An
  // unwanted placement would show up as "m1" in the list.
  f.menu->LevelSelected(1);
  EXPECT_EQ(f.Stack(), (Strings{"Main", "Hangar"}));
  EXPECT_EQ(GameConstants::GetLevelSelected(), 1);
  EXPECT_TRUE(f.menu->Garage->ActiveSelf());
  EXPECT_TRUE(f.menu->AirplaneSelectionCamera->ActiveSelf()) << "the hangar's orbit camera";
  EXPECT_FALSE(f.menu->MovementCamera->ActiveSelf());
  EXPECT_TRUE(placed.empty()) << "the hangar shows its own aircraft, not the lesson's";
}

TEST(DailyMission, TheButtonFollowsTheFlagSeenAtTheFirstFrame) {
  for (int turnedOn : {0, 1}) {
    SCOPED_TRACE(turnedOn);
    MenuFixture f;
    // Both flags are set after the menu is built but before its first frame, so the menu has to
    // read them in that frame and not during construction. The daily flag starts at 1 to make its
    // clearing visible.
    GameConstants::SetTurnOnDailyMission(turnedOn);
    GameConstants::SetIsDailyMission(1);
    f.world.StepFrames(3);
    EXPECT_EQ(GameConstants::GetIsDailyMission(), 0) << "the menu clears the daily flag";
    EXPECT_EQ(f.menu->DailyMission->interactable, turnedOn == 1);
    // Flips the flag once the first frame has passed. The button must keep its earlier state, so
    // with a start of 0 it stays disabled although 1 is now stored.
    GameConstants::SetTurnOnDailyMission(1 - turnedOn);
    f.world.StepFrames(3);
    EXPECT_EQ(f.menu->DailyMission->interactable, turnedOn == 1) << "a later change waits for the next menu";
  }
}

TEST(DailyMission, StartingOneStoresACareerModeAndLoads) {
  MenuFixture f({.learnerLevels = LearnerRecords(2)});
  GameConstants::SetTurnOnDailyMission(1);
  f.menu->StartDailyMission();
  EXPECT_EQ(GameConstants::GetTurnOnDailyMission(), 0);
  EXPECT_EQ(GameConstants::GetIsDailyMission(), 1);
  EXPECT_EQ(GameConstants::GetDailyMissionCount(), 0) << "the count starts at -1";
  // Just the range 1 to 5 is checked, so the test doesn't depend on which career mode is picked.
  EXPECT_GE(GameConstants::GetModeSelected(), 1);
  EXPECT_LE(GameConstants::GetModeSelected(), 5);
  EXPECT_EQ(f.Stack(), (Strings{"Main", "Loading"}));
}

TEST(FreeFlight, TheButtonOpensTheHangarInFreeFlight) {
  MenuFixture f;
  f.menu->FreeFlightButton();
  EXPECT_EQ(GameConstants::GetModeSelected(), -1);
  EXPECT_EQ(f.Stack(), (Strings{"Main", "Hangar"}));
  EXPECT_TRUE(f.menu->Garage->ActiveSelf());
  EXPECT_TRUE(f.menu->AirplaneSelectionCamera->ActiveSelf());
  // Opening the areas and choosing one pushes two more panels. The hangar then appears twice in
  // the stack, because the areas panel lies on top when it is opened again.
  f.menu->FreeFlyingMode();
  f.menu->FreeflyingLevelSelected(2);
  EXPECT_EQ(GameConstants::GetLevelSelected(), 2);
  EXPECT_EQ(f.Stack(), (Strings{"Main", "Hangar", "Areas", "Hangar"}));
}

}  // namespace
}  // namespace sky
