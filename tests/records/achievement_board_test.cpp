// Every achievement of the shipped book, earned by the event that earns it: it unlocks with one
// toast, a second event changes nothing, and it is still unlocked after a restart. An event that
// falls short (a race won by too little, one aircraft short of the hangar) unlocks nothing.
#include "records/achievement_board.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/game_constants.h"
#include "platform/app/asset_paths.h"
#include "support/test_world.h"

namespace sky {
namespace {

// The totals are fixed here and not read from the game's levels, so "all but one" in Earn has a
// known meaning.
constexpr int kLearnerLevels = 10;
constexpr int kCareerLevels = 3;
// Aircraft numbers start at 1 while the unlock slots in the store start at 0, hence the - 1
// wherever SetAirplaneUnlock is called.
const std::vector<int> kAircraft = {1, 2, 3, 4, 5, 6};

// Puts a board with the shipped book and the fixed totals into the world's scene. The scene owns
// it, so the reference is good only while `w` lives.
AchievementBoard& AddBoard(test::TestWorld& w) {
  Entity& e = w.GetScene().CreateEntity("Achievements");
  AchievementBoard& board = e.AddComponent<AchievementBoard>();
  board.book = AchievementBook::Load(AssetPaths::Resolve("data/achievements.json"));
  board.totals.learnerLevels = kLearnerLevels;
  // Indexed by mode: entry 0 is the learner mode, entries 1 to 5 the career modes that
  // SetCareerProgress writes.
  board.totals.levelsPerMode = {kLearnerLevels, kCareerLevels, kCareerLevels,
                                kCareerLevels,  kCareerLevels, kCareerLevels};
  board.totals.aircraftNumbers = kAircraft;
  return board;
}

// Each career mode keeps its progress under its own setter. Any other mode, 0 included, writes
// nothing; learner progress goes in as stars instead.
void SetCareerProgress(int mode, int progress) {
  switch (mode) {
    case 1:
      GameConstants::SetPickAndDropLevelSelected(progress);
      break;
    case 2:
      GameConstants::SetAirDropLevelSelected(progress);
      break;
    case 3:
      GameConstants::SetRescueLevelSelected(progress);
      break;
    case 4:
      GameConstants::SetRacingLevelSelected(progress);
      break;
    case 5:
      GameConstants::SetBonusLevelSelected(progress);
      break;
    default:
      break;
  }
}

// What earns `def`; `almost` does everything but the last bit.
void Earn(AchievementBoard& board, const AchievementDef& def, bool almost) {
  switch (def.kind) {
    case AchievementKind::TakeOff:
      if (!almost) board.ReportTakeOff();
      break;
    case AchievementKind::LearnerFinished:
      for (int i = 0; i < def.count - (almost ? 1 : 0); ++i) {
        // RecordBestStars takes no level, so mode and level must be selected before each call. The
        // short run leaves out the last level that def.count asks for.
        GameConstants::SetModeSelected(0);
        GameConstants::SetLevelSelected(i);
        GameConstants::RecordBestStars(3);
      }
      board.CheckStore();
      break;
    case AchievementKind::LearnerStars:
      for (int i = 0; i < kLearnerLevels; ++i) {
        GameConstants::SetModeSelected(0);
        GameConstants::SetLevelSelected(i);
        // One level with 4 stars out of 5 is enough to fall short. The full run later records 5
        // for the same level, which has to replace the 4.
        GameConstants::RecordBestStars(almost && i == kLearnerLevels - 1 ? 4 : 5);
      }
      // Asks the board to look at the store now, so the caller can check the unlock without
      // stepping time.
      board.CheckStore();
      break;
    case AchievementKind::ModeFinished:
      SetCareerProgress(def.mode, kCareerLevels - (almost ? 1 : 0));
      board.CheckStore();
      break;
    case AchievementKind::RaceWon:
      // The short run misses the margin by a hundredth of a second and the full one beats it by
      // half a second. The flight counts as damaged, so the margin alone decides.
      board.ReportLevelFinished(
          {.mode = 4, .raceMargin = def.margin + (almost ? -0.01f : 0.5f), .undamaged = false});
      break;
    case AchievementKind::CleanFlight:
      board.ReportLevelFinished({.mode = 0, .raceMargin = -1.0f, .undamaged = !almost});
      break;
    case AchievementKind::AutoLanding:
      board.ReportAutoLanding(almost ? "99/99" : def.runway);
      break;
    case AchievementKind::AircraftOwned:
      if (!almost) GameConstants::SetAirplaneUnlock(def.aircraft - 1, 1);
      board.CheckStore();
      break;
    case AchievementKind::Hangar:
      for (std::size_t i = 0; i < kAircraft.size() - (almost ? 1 : 0); ++i) {
        GameConstants::SetAirplaneUnlock(kAircraft[i] - 1, 1);
      }
      // Locks the last aircraft explicitly, so the hangar is one short whatever the store held
      // before.
      if (almost) GameConstants::SetAirplaneUnlock(kAircraft.back() - 1, 0);
      board.CheckStore();
      break;
  }
}

// Every achievement gets a world of its own and goes through the same steps: nothing at first,
// nothing after the near miss, one unlock with one toast, no second toast, then a reopened store.
// The near miss comes first because what it stores must not spoil the full event after it.
TEST(AchievementBoard, EachAchievementUnlocksOnceByItsEventAndSurvivesARestart) {
  const AchievementBook book = AchievementBook::Load(AssetPaths::Resolve("data/achievements.json"));
  for (const AchievementDef& def : book.achievements) {
    SCOPED_TRACE(def.id);
    test::TestWorld w;
    AchievementBoard& board = AddBoard(w);
    w.StepFrames(2);
    EXPECT_FALSE(AchievementBoard::IsUnlocked(def.id)) << "unlocked on a fresh install";
    Earn(board, def, true);
    w.StepFrames(2);
    EXPECT_FALSE(AchievementBoard::IsUnlocked(def.id)) << "unlocked by an event that falls short";
    Earn(board, def, false);
    EXPECT_TRUE(AchievementBoard::IsUnlocked(def.id));
    // Counted by title and not by the length of the list, because one event can earn several
    // achievements: filling the hangar also buys each single aircraft.
    const auto toasts = std::count(board.PendingToasts().begin(), board.PendingToasts().end(), def.title);
    EXPECT_EQ(toasts, 1) << "one toast names it";
    Earn(board, def, false);
    EXPECT_EQ(std::count(board.PendingToasts().begin(), board.PendingToasts().end(), def.title), toasts)
        << "a second event announces it again";
    EXPECT_EQ(board.Progress(def).have, board.Progress(def).need);
    w.ReopenStore();
    EXPECT_TRUE(AchievementBoard::IsUnlocked(def.id)) << "lost in a restart";
    // Unlock returns false for an achievement the store already holds, which shows that the
    // reopened store is what it consults.
    EXPECT_FALSE(board.Unlock(def.id)) << "unlocked twice after a restart";
  }
}

// Two unlocks are reported before a single frame runs, so the second has to wait its turn. Each
// wait is 0.1 longer than toastSeconds, which puts the check just past the change from one title
// to the next, and then past the hiding.
TEST(AchievementBoard, TheToastNamesEachUnlockInTurnForItsSecondsThenHides) {
  test::TestWorld w;
  AchievementBoard& board = AddBoard(w);
  Entity& toast = w.GetScene().CreateEntity("Toast");
  Text& title = toast.AddComponent<Text>();
  board.toast = toast;
  board.toastTitle = title;
  w.StepFrames(1);
  EXPECT_FALSE(toast.ActiveSelf());
  board.ReportTakeOff();
  board.ReportAutoLanding("09/27");
  w.StepFrames(1);
  EXPECT_TRUE(toast.ActiveSelf());
  // A copy, since the board writes the next title into the same Text.
  const std::string first = title.text;
  w.StepRealSeconds(board.toastSeconds + 0.1);
  EXPECT_TRUE(toast.ActiveSelf());
  EXPECT_NE(title.text, first) << "the second unlock follows the first";
  w.StepRealSeconds(board.toastSeconds + 0.1);
  EXPECT_FALSE(toast.ActiveSelf());
}

// The half-second look at the store skips while nothing it reads changed; each of the store and
// the totals changing after looks that found nothing must still unlock at the next look.
TEST(AchievementBoard, TheHalfSecondLookSeesEveryLaterChange) {
  test::TestWorld w;
  AchievementBoard& board = AddBoard(w);
  const AchievementDef* owned = nullptr;
  const AchievementDef* hangar = nullptr;
  for (const AchievementDef& def : board.book.achievements) {
    // Aircraft 1 is passed over because it is owned from the start and buying it would change
    // nothing.
    if (def.kind == AchievementKind::AircraftOwned && def.aircraft > 1 && !owned) owned = &def;
    if (def.kind == AchievementKind::Hangar) hangar = &def;
  }
  ASSERT_TRUE(owned && hangar);
  // Long enough for three looks, so the board has settled into skipping before the store changes.
  w.StepRealSeconds(1.6);  // looks that find nothing
  ASSERT_TRUE(board.PendingToasts().empty());

  GameConstants::SetAirplaneUnlock(owned->aircraft - 1, 1);  // bought with no call to the board
  EXPECT_FALSE(AchievementBoard::IsUnlocked(owned->id)) << "before the next look";
  // A little over one half-second period, so at least one look falls inside it.
  w.StepRealSeconds(0.6);
  EXPECT_TRUE(AchievementBoard::IsUnlocked(owned->id)) << "a purchase between looks";
  EXPECT_EQ(std::count(board.PendingToasts().begin(), board.PendingToasts().end(), owned->title), 1);

  w.StepRealSeconds(1.1);
  EXPECT_FALSE(AchievementBoard::IsUnlocked(hangar->id));
  // Only the totals change here and the store stays as it was, so a skip that watched the store
  // alone would miss this unlock.
  board.totals.aircraftNumbers = {owned->aircraft};  // a smaller hangar, all of it owned
  w.StepRealSeconds(0.6);
  EXPECT_TRUE(AchievementBoard::IsUnlocked(hangar->id)) << "totals changed after the last look";
}

TEST(AchievementBoard, ProgressCountsTowardsTheWholeOfSomething) {
  test::TestWorld w;
  AchievementBoard& board = AddBoard(w);
  // Progress is read with no frame stepped and no CheckStore, so it must reflect the store at
  // once: 2 of the 3 levels of mode 2.
  SetCareerProgress(2, 2);
  const AchievementDef* airDrop = nullptr;
  const AchievementDef* hangar = nullptr;
  for (const AchievementDef& def : board.book.achievements) {
    if (def.kind == AchievementKind::ModeFinished && def.mode == 2) airDrop = &def;
    if (def.kind == AchievementKind::Hangar) hangar = &def;
  }
  ASSERT_TRUE(airDrop && hangar);
  EXPECT_EQ(board.Progress(*airDrop).have, 2);
  EXPECT_EQ(board.Progress(*airDrop).need, kCareerLevels);
  EXPECT_EQ(board.Progress(*hangar).have, 1) << "the default aircraft is owned from the start";
  EXPECT_EQ(board.Progress(*hangar).need, 6);
}

}  // namespace
}  // namespace sky
