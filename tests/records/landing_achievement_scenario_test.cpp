// An automatic landing on a runway unlocks that runway's achievement, and no other: in free
// flight, lined up on the approach, AUTO LAND pressed as soon as it shows.
#include "content/world_builder.h"
#include "gameplay/free_flying_level_manager.h"
#include "records/achievement_board.h"
#include "scenarios/gameplay_world.h"

namespace sky::test {
namespace {

// For each runway a world of its own is built, the aircraft is lined up and AUTO LAND flies it
// down, until that runway's achievement unlocks. The definitions and the queued toasts are read
// from the board in the running world, while lock state is asked by id through a static call.
TEST(LandingAchievementScenario, AnAutomaticLandingUnlocksItsRunwayOnly) {
  const data::WorldData& world = WorldAssets::Shared().world;
  for (const data::RunwayData& runway : world.runways) {
    SCOPED_TRACE(runway.name);
    // Built anew for each runway: an unlock left from an earlier one would fail the check on the
    // others.
    GameplayWorld w;
    w.Fly(-1, 0);
    auto board = Find<AchievementBoard>();
    ASSERT_TRUE(board);
    // These point into the board's own list, so that list must stay unchanged while they are used.
    std::vector<const AchievementDef*> landings;
    const AchievementDef* here = nullptr;
    for (const AchievementDef& def : board->book.achievements) {
      if (def.kind != AchievementKind::AutoLanding) continue;
      landings.push_back(&def);
      if (def.runway == runway.name) here = &def;
    }
    ASSERT_NE(here, nullptr) << "no achievement for this runway";
    auto freeFlight = Find<FreeFlyingLevelManager>();
    ASSERT_TRUE(freeFlight && freeFlight->SelectedAirplane);
    Entity& aircraft = *freeFlight->SelectedAirplane;
    w.Frames(10);
    w.LineUpOnApproach(aircraft, runway);
    ASSERT_TRUE(w.RunUntil([&] { return w.Find("HUD/Controls/AutoLanding")->ActiveSelf(); }, 30.0));
    w.Press("HUD/Controls/AutoLanding");
    ASSERT_TRUE(w.RunUntil([&] { return AchievementBoard::IsUnlocked(here->id); }, 120.0))
        << "the landing did not unlock " << here->id;
    for (const AchievementDef* other : landings) {
      if (other != here) {
        EXPECT_FALSE(AchievementBoard::IsUnlocked(other->id)) << other->id;
      }
    }
    // Exactly one toast with this title: reaching the runway must not announce the achievement
    // twice.
    EXPECT_EQ(std::count(board->PendingToasts().begin(), board->PendingToasts().end(), here->title), 1);
  }
}

}  // namespace
}  // namespace sky::test
