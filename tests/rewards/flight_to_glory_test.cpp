// The rank track built by the real panel builder: ranks and labels from the stored XP, the bar's
// fill, the tiles along it and their collection once per rank.

#include <gtest/gtest.h>

#include <memory>

#include "core/game_constants.h"
#include "core/player_data.h"
#include "rewards/flight_to_glory_manager.h"
#include "rewards/reward_world.h"

namespace sky {
namespace {

// `beforeBuild` stores the XP before the panel exists, and the constructor ends by opening the
// panel, so a test sees the track as it stands right after an opening with that XP.
struct Track {
  FlightToGloryManager* manager = nullptr;
  Ref<Entity> panel;
  std::unique_ptr<test::RewardWorld> w;

  explicit Track(std::function<void()> beforeBuild) {
    w = std::make_unique<test::RewardWorld>(
        [this](Scene& scene, Ref<MainMenuManager> menu) {
          panel = BuildFlightToGloryPanel(scene, menu);
          menu->FlightToGloryPanel = panel;
          manager = panel->GetComponent<FlightToGloryManager>();
        },
        std::move(beforeBuild));
    w->menu->OpenFlightToGloryPanel();
  }
  // Finds a tile by the XP it needs within the rank, 30 for example, and not by its place in the
  // list. On a miss it records a failure and returns the first tile so the test can go on, which
  // needs a track with at least one tile.
  const FlightToGloryReward& Tile(int required) const {
    for (const Ref<FlightToGloryReward>& tile : manager->Rewards) {
      if (tile->XpRequired == required) return *tile;
    }
    ADD_FAILURE() << "no tile at " << required;
    return *manager->Rewards.front();
  }
};

struct RankCase {
  int xp;
  const char* first;
  const char* second;
  float bar;             // after the fill
  const char* xpText;    // after the fill
  const char* markOf30;  // the XP mark of the tile at 30 within the rank
  bool tileAt30Open;
};

// The rank comes from the whole XP, the bar from what is left after full hundreds. With 229 the
// rank is the third, the bar stands at 29 and the tile at 30 is marked 200 + 30 = 230, one point
// out of reach. Above the last rank, further hundreds drop out of the display: 450 fills the bar
// to 50 and reads 300 + 50 = 350 XP.
TEST(FlightToGlory, TheStoredXpGivesTheRankItsLabelsTheBarAndTheOpenTiles) {
  const RankCase cases[] = {
      {0, "Student Pilot", "Amateur Pilot", 0.0f, "0 XP", "30 XP", false},
      {150, "Amateur Pilot", "Trained Pilot", 50.0f, "150 XP", "130 XP", true},
      {229, "Trained Pilot", "Expert Pilot", 29.0f, "229 XP", "230 XP", false},
      {450, "Expert Pilot", "Legendary Pilot", 50.0f, "350 XP", "330 XP", true},
      {300, "Expert Pilot", "Legendary Pilot", 0.0f, "0 XP", "330 XP", false},
  };
  for (const RankCase& c : cases) {
    SCOPED_TRACE(c.xp);
    Track t([&] { GameConstants::SetXp(c.xp); });
    EXPECT_EQ(t.manager->FirstStagePilotText->text, c.first);
    EXPECT_EQ(t.manager->SecondStagePilotText->text, c.second);
    t.w->world.StepGameSeconds(0.5);
    // A bar that ends at 0 has nothing to fill, so it could never be below its final value halfway
    // through.
    if (c.bar > 0.0f) {
      EXPECT_LT(t.manager->slider->Value(), c.bar) << "the fill lasts a second";
    }
    // Together with the first step this makes 1.1 s, just past the one-second fill.
    t.w->world.StepGameSeconds(0.6);
    EXPECT_EQ(t.manager->slider->Value(), c.bar) << "the fill stops at the XP within the rank";
    EXPECT_EQ(t.manager->XpText->text, c.xpText) << "an empty bar leaves the scene's text";
    EXPECT_EQ(t.Tile(30).XpText->text, c.markOf30);
    EXPECT_EQ(t.Tile(30).TileButton->interactable, c.tileAt30Open);
    EXPECT_EQ(t.Tile(30).BgImage->color.a, c.tileAt30Open ? 1.0f : 0.4f);
  }
}

TEST(FlightToGlory, ATileIsCollectedOncePerRankAndANewRankOpensThemAgain) {
  Track t([] { GameConstants::SetXp(40); });
  // This reference is used again after the panel is closed and reopened, so it relies on the tiles
  // outliving that and not being rebuilt.
  const FlightToGloryReward& tile = t.Tile(30);
  tile.TileButton->Invoke();
  EXPECT_EQ(GameConstants::GetGold(), 200);
  EXPECT_EQ(GameConstants::GetFlightToGloryReward(tile.RewardNumber), 1);
  EXPECT_EQ(tile.LockUnlockImage->sprite, tile.Unlocked);
  tile.TileButton->Invoke();
  EXPECT_EQ(GameConstants::GetGold(), 200) << "refused the second time";
  EXPECT_EQ(PlayerData().GetInt(keys::kStudentPilot, 0), 1);

  // 105 XP is 5 within the second rank, so even the tile at 10 is closed again. The new XP takes
  // effect through the reopening below, which is where the manager reads it, clears the flags and
  // marks the rank as entered.
  GameConstants::SetXp(105);
  t.panel->SetActive(false);
  t.panel->SetActive(true);  // the next opening
  EXPECT_EQ(GameConstants::GetFlightToGloryReward(tile.RewardNumber), 0)
      << "entering a rank clears the flags";
  EXPECT_EQ(PlayerData().GetInt(keys::kAmateurPilot, 0), 1);
  EXPECT_FALSE(t.Tile(30).TileButton->interactable);
  EXPECT_FALSE(t.Tile(10).TileButton->interactable);
  EXPECT_EQ(t.Tile(30).XpText->text, "130 XP");
}

TEST(FlightToGlory, EveryHundredXpIsTheNextRankUpToTheExpertPilot) {
  using Stage = FlightToGloryManager::FlightToGloryStages;
  // Each rank is tested at its first and last XP, so a bound off by one shows up. The last rank
  // has no upper end: 1000 still gives the same stage as 300.
  const std::pair<int, Stage> bounds[] = {{0, Stage::StudentPilot},   {99, Stage::StudentPilot},
                                          {100, Stage::AmateurPilot}, {199, Stage::AmateurPilot},
                                          {200, Stage::TrainedPilot}, {299, Stage::TrainedPilot},
                                          {300, Stage::ExpertPilot},  {1000, Stage::ExpertPilot}};
  for (const auto& [xp, stage] : bounds) EXPECT_EQ(FlightToGloryManager::StageOf(xp), stage) << xp;
}

TEST(FlightToGlory, TheManagersCollectionMarksTheBandOfTheXpWithinTheRank) {
  // The bands are of unequal width and include their upper edge: 25 still gives 0 and 26 gives 1.
  // Below 10 there is no reward, shown as -1. The input is XP within the rank, so 99 is the
  // highest value tried.
  const std::pair<int, int> bands[] = {{0, -1}, {9, -1}, {10, 0}, {25, 0}, {26, 1}, {45, 1}, {46, 2},
                                       {60, 2}, {61, 3}, {75, 3}, {76, 4}, {90, 4}, {91, 5}, {99, 5}};
  for (const auto& [xp, number] : bands) EXPECT_EQ(FlightToGloryManager::RewardNumberFor(xp), number) << xp;
}

}  // namespace
}  // namespace sky
