// The game manager: which level a stored choice flies, progress after completion, pause and game
// speed, the control layout, the reward offer's outcomes and every exit from a flight.
#include "gameplay/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/game_constants.h"
#include "core/player_data.h"
#include "gameplay/countdown_timer.h"
#include "gameplay/gameplay_random.h"
#include "gameplay/mission_check_point.h"
#include "level_play_world.h"

namespace sky::test {
namespace {

// The level object switched on, by name ("" for none).
std::string ActiveLevel(LevelPlayWorld& world) {
  // Names are joined with commas, so a comma in the result means that more than one level is on.
  // ActiveSelf reads the level's own switch, whatever the state of its parents.
  std::string found;
  for (Entity* level : world.Find("Levels").Children()) {
    if (level->ActiveSelf()) found += (found.empty() ? "" : ",") + level->Name();
  }
  return found;
}

// Call this before StartGamePlay, which reads the choice. Learner mode (0) has its index written
// to two places, the selected level and the per-mode career entry; the other modes use only the
// career entry.
void StoreProgress(int mode, int index) {
  GameConstants::SetModeSelected(mode);
  if (mode == 0) GameConstants::SetLevelSelected(index);
  GameConstants::SetCareerLevelSelected(mode, index);
}

// One row of the level choice table: what is stored, which level should come on, and what the
// manager should remember and log.
struct LevelChoice {
  int mode, stored;
  std::string expectedLevel;  // a prefix when the level is random
  int expectedSelectedLevel;
  std::string startEvent;
};

class GameManagerLevelChoice : public testing::TestWithParam<LevelChoice> {};

TEST_P(GameManagerLevelChoice, SwitchesOnOneLevelOfTheStoredModeAndLogsItsStart) {
  const LevelChoice& c = GetParam();
  LevelPlayWorld world;
  StoreProgress(c.mode, c.stored);
  world.StartGamePlay();
  const std::string active = ActiveLevel(world);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test:
  // "Racing" accepts whichever racing level was drawn.
  EXPECT_EQ(active.rfind(c.expectedLevel, 0), 0u) << active;
  EXPECT_EQ(active.find(','), std::string::npos) << "only one level is flown: " << active;
  EXPECT_EQ(world.Game().SelectedMode, c.mode);
  // The manager keeps the stored number as it is, even when another level is flown. A stored 12
  // flies Learner9, yet SelectedLevel stays 12 and the event reads Lvl13.
  EXPECT_EQ(world.Game().SelectedLevel, c.expectedSelectedLevel);
  // An empty event means the row makes no claim about logging.
  if (!c.startEvent.empty()) {
    EXPECT_TRUE(world.Ads().Logged(c.startEvent));
  }
  EXPECT_TRUE(world.Active("Fade"));
  EXPECT_EQ(world.Game().m_cameraBrain->updateMethod, CameraUpdateMethod::PhysicsStep);
}

// Learner indices are clamped to the levels that exist, 0 to 9, while a career mode past its end
// draws a level at random. Learner events count from one, so index 4 logs Lvl5; the other modes
// share one event. Mode 9 has no levels, so nothing is switched on.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameManagerLevelChoice,
    testing::Values(LevelChoice{0, 4, "Learner4", 4, "Lvl5_started"},
                    LevelChoice{0, 12, "Learner9", 12, "Lvl13_started"},  // past the end: the last level
                    LevelChoice{0, -3, "Learner0", -3, ""},               // a damaged save: the first
                    LevelChoice{2, 1, "AirDrop1", 1, "free_flight_level_started"},
                    LevelChoice{4, 7, "Racing", 7, "free_flight_level_started"},  // past the end: random
                    LevelChoice{-1, 0, "Free", 0, "free_flight_level_started"},
                    LevelChoice{9, 0, "", 0, ""}));

// Three rescue levels exist, so a stored 7 makes the manager draw one. Each run uses its own fixed
// seed, from 100 up, which makes the draws repeatable. The loop stops as soon as all three levels
// have been seen and gives up after 40 runs.
TEST(GameManager, AModePastItsListFliesEveryLevelOfItAtRandom) {
  std::set<std::string> flown;
  for (int run = 0; run < 40 && flown.size() < 3; ++run) {
    LevelPlayWorld world;
    // Seeding has to come before StartGamePlay, since the level is drawn during the start.
    SeedGameplayRandom(100 + run);
    StoreProgress(3, 7);
    world.StartGamePlay();
    flown.insert(ActiveLevel(world));
  }
  EXPECT_EQ(flown, (std::set<std::string>{"Rescue0", "Rescue1", "Rescue2"}));
}

// A row gives the stored state and a check that runs after completion, because each mode records
// its progress under a different key.
struct Progress {
  int mode, stored;
  bool daily;
  std::function<void()> check;
};

// Learner mode unlocks the index after the stored one, so 3 unlocks 4, and 12 unlocks 13 although
// a lower level was flown. Career modes move their own index on by one, as in 1 to 2, but an index
// past the end stays put: 7 remains 7.
TEST(GameManager, CompletionAdvancesTheProgressOfTheModeFlown) {
  const Progress cases[] = {
      {0, 3, false, [] { EXPECT_EQ(GameConstants::GetLearnerModeLevelUnlock(4), 1); }},
      {0, 12, false, [] { EXPECT_EQ(GameConstants::GetLearnerModeLevelUnlock(13), 1); }},
      {3, 1, false, [] { EXPECT_EQ(GameConstants::GetRescueLevelSelected(), 2); }},
      {2, 7, false, [] { EXPECT_EQ(GameConstants::GetAirDropLevelSelected(), 7); }},  // a random replay
      {5, 0, true, [] { EXPECT_EQ(GameConstants::GetBonusLevelSelected(), 1); }},     // daily missions too
  };
  for (const Progress& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " stored " + std::to_string(c.stored));
    LevelPlayWorld world;
    StoreProgress(c.mode, c.stored);
    GameConstants::SetIsDailyMission(c.daily ? 1 : 0);
    world.StartGamePlay();
    world.Game().GameComplete(false);
    // No frame is stepped after the completion, so the progress must already be written when
    // GameComplete returns.
    c.check();
    // A finished level leaves no checkpoint behind, otherwise the next flight would resume
    // part-way through.
    EXPECT_EQ(GameConstants::GetLastCheckPoint(), -1);
    EXPECT_TRUE(world.Game().MutePlanesAudio);
  }
}

// Index 12 lies past the last learner level, which shows that the event number comes from the
// stored index plus one and not from the level object in use.
TEST(GameManager, LearnerEventsCarryTheOneBasedLevelNumber) {
  LevelPlayWorld world;
  StoreProgress(0, 12);
  world.StartGamePlay();
  world.Game().GameComplete(false);
  world.Game().LevelFailed();
  EXPECT_TRUE(world.Ads().Logged("Lvl13_completed"));
  EXPECT_TRUE(world.Ads().Logged("Lvl13_failed"));
}

// ---- Pause and game speed ---------------------------------------------------------------------

TEST(GameManager, PauseHoldsTimeStillEveryFrameAndResumeRestoresTheChosenSpeed) {
  // The speed button cycles through 1x, 2x and 3x and back to 1x. The number of presses indexes
  // both tables, so the fourth entry covers the wrap.
  for (int presses = 0; presses < 4; ++presses) {
    SCOPED_TRACE(presses);
    LevelPlayWorld world;
    StoreProgress(0, 0);
    world.StartGamePlay();
    GameManager& game = world.Game();
    Text& label = *world.Find("HUD/TimeScale").GetComponent<Text>();
    for (int i = 0; i < presses; ++i) game.ChangeTimeScale(&label);
    const float chosen[] = {1.0f, 2.0f, 3.0f, 1.0f};
    const char* labels[] = {"1x", "2x", "3x", "1x"};
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), chosen[presses]);
    EXPECT_EQ(label.text, labels[presses]);

    game.GamePaused();
    EXPECT_TRUE(world.Active("Pause"));
    EXPECT_TRUE(game.MutePlanesAudio);
    // Something else tries to restore the speed before every frame, and time must still be stopped
    // after it. Setting the scale to zero once at the start of the pause would not pass; the
    // manager has to apply it again each frame.
    for (int frame = 0; frame < 5; ++frame) {
      game.ChangeTimeScaleToOriginal();  // as the level does on a finish during the pause
      world.World().StepFrames(1);
      EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 0.0f);
    }
    game.GameResume();
    world.World().StepFrames(2);
    // The chosen speed has to survive both the pause and the calls made during it: after two
    // presses the scale goes from 3 to 0 and back to 3.
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), chosen[presses]);
    EXPECT_FALSE(world.Active("Pause"));
    EXPECT_FALSE(game.MutePlanesAudio);
    EXPECT_TRUE(game.MutePlanesAudioOnceRun);
  }
}

TEST(GameManager, PausingLogsShowsTheBannerAndRequestsAnInterstitial) {
  LevelPlayWorld world;
  StoreProgress(0, 0);
  world.StartGamePlay();
  // Taken after the start so that only requests made by the pause are counted, whatever the scene
  // start asked for.
  const int interstitials = world.Ads().interstitials;
  world.Game().GamePaused();
  EXPECT_TRUE(world.Ads().Logged("Pausebutton_clicked"));
  EXPECT_EQ(world.Ads().rectShown, 1);
  EXPECT_EQ(world.Ads().interstitials, interstitials + 1);
  world.Game().GameResume();
  EXPECT_TRUE(world.Ads().Logged("Resume_Button"));
}

// Layout 1 shows the buttons and 0 the joystick. The stored value is written before the start
// because the manager picks up its layout there.
TEST(GameManager, TogglingTheControlLayoutTwiceReturnsToTheStoredOneAndWritesItTwice) {
  LevelPlayWorld world;
  StoreProgress(0, 0);
  PlayerData().SetInt(keys::kControltype, 1);
  world.StartGamePlay();
  GameManager& game = world.Game();
  EXPECT_EQ(game.isJoystickOrButton, 1);
  EXPECT_FALSE(world.Find("HUD/Controls/JoyStick").ActiveSelf());
  EXPECT_TRUE(world.Find("HUD/Controls/Buttons").ActiveSelf());
  game.ChangeControls();
  // The fallback of -1 is neither layout, so a toggle that failed to store its value could not
  // pass by accident.
  EXPECT_EQ(PlayerData().GetInt(keys::kControltype, -1), 0);
  EXPECT_EQ(game.IsJoystickOrButton(), 0);
  EXPECT_TRUE(world.Find("HUD/Controls/JoyStick").ActiveSelf());
  EXPECT_FALSE(world.Find("HUD/Controls/Buttons").ActiveSelf());
  game.ChangeControls();
  EXPECT_EQ(PlayerData().GetInt(keys::kControltype, -1), 1);
  EXPECT_EQ(game.isJoystickOrButton, 1);
  // Two toggles give two events, one for each.
  EXPECT_EQ(std::count(world.Ads().events.begin(), world.Ads().events.end(), "Controlchange_button"), 2);
}

TEST(GameManager, HudSwitchesMuteCameraAndDialogueButtons) {
  LevelPlayWorld world;
  StoreProgress(0, 0);
  world.StartGamePlay();
  GameManager& game = world.Game();

  game.HideControls();
  EXPECT_FALSE(game.IsBoostAllowed());
  // The HUD is hidden through its group's alpha, and boosting is refused for as long as it is
  // hidden.
  EXPECT_FLOAT_EQ(world.Find("HUD").GetComponent<UiGroup>()->alpha, 0.0f);
  game.ShowControls();
  EXPECT_TRUE(game.IsBoostAllowed());
  EXPECT_FLOAT_EQ(world.Find("HUD").GetComponent<UiGroup>()->alpha, 1.0f);

  // Cleared first so that the true value below can only come from the call under test.
  game.MutePlanesAudioOnceRun = false;
  game.ChangeMutePlanesAudio();
  EXPECT_TRUE(game.MutePlanesAudio);
  EXPECT_TRUE(game.MutePlanesAudioOnceRun);

  AeroplaneController& plane = *world.Aircraft().GetComponent<AeroplaneController>();
  // Only a change is checked, not a particular index, so the test does not depend on how many
  // cameras the aircraft has.
  const int camera = plane.selectedCamera;
  game.ChangeCamera();
  EXPECT_NE(plane.selectedCamera, camera);
  EXPECT_TRUE(world.Ads().Logged("Camera_button"));

  game.ShowDialog();
  EXPECT_TRUE(world.Active("Dialogue"));
  game.HideDialog();
  EXPECT_FALSE(world.Active("Dialogue"));
  game.ShowNextDialog();
  game.SkipDialogues();
  // The test dialogue counts its calls, which shows that the manager passes each button press on
  // exactly once.
  auto& dialogue = *world.Find("DialogueDirector").GetComponent<TestDialogue>();
  EXPECT_EQ(dialogue.next, 1);
  EXPECT_EQ(dialogue.skipped, 1);
}

TEST(GameManager, RewardedAdButtonsAskForTheirRewardCodes) {
  LevelPlayWorld world;
  StoreProgress(0, 0);
  world.StartGamePlay();
  world.Game().ShowSkipLevelRewardedAd();
  world.Game().ShowDoubleRewardRewardedAd();
  // The codes tell the ad service which reward to pay: 0 for skipping the level, 1 for doubling
  // the reward. The list is in the order of the two calls.
  EXPECT_EQ(world.Ads().rewardedVideos, (std::vector<int>{0, 1}));
  EXPECT_TRUE(world.Ads().Logged("Skip"));
  EXPECT_TRUE(world.Ads().Logged("2xreward_button"));
}

// ---- Exits ------------------------------------------------------------------------------------

struct Exit {
  const char* what;
  int level;  // learner index flown
  bool paused;
  std::function<void(GameManager&)> press;
  const char* scene;
  const char* event;  // "" for none
  // Runs straight after the press, before the new scene loads, so it sees what the press itself
  // has saved.
  std::function<void()> stored;
};

TEST(GameManager, EveryExitRestoresNormalTimeAndLoadsItsScene) {
  // Index 9 is the last learner level, so Next goes to the main menu from there and leaves the
  // index at 9, while from 3 it stores 4 and reloads the flight. Home logs a different event
  // depending on whether the game is paused.
  const Exit exits[] = {
      {"restart", 2, true, [](GameManager& g) { g.Restart(); }, "GamePlay", "Replay_button",
       [] { EXPECT_EQ(GameConstants::GetLastCheckPoint(), -1); }},
      {"home from pause", 2, true, [](GameManager& g) { g.ReturnToMainMenu(); }, "MainMenu",
       "Home_button_pausemenu", [] { EXPECT_EQ(GameConstants::GetLastCheckPoint(), -1); }},
      {"home from the result", 2, false, [](GameManager& g) { g.ReturnToMainMenu(); }, "MainMenu",
       "Home_button_LevelFailmenu", [] {}},
      {"revive", 2, false, [](GameManager& g) { g.Revive(); }, "GamePlay", "",
       [] { EXPECT_EQ(GameConstants::GetLastCheckPoint(), 1) << "kept to resume from"; }},
      {"next", 3, false, [](GameManager& g) { g.NextLevel(); }, "GamePlay", "Next_button",
       [] { EXPECT_EQ(GameConstants::GetLevelSelected(), 4); }},
      {"next after the last learner level", 9, false, [](GameManager& g) { g.NextLevel(); }, "MainMenu",
       "Next_button", [] { EXPECT_EQ(GameConstants::GetLevelSelected(), 9); }},
      {"skip", 2, false, [](GameManager& g) { g.SkipLevel(); }, "GamePlay", "",
       [] {
         // Skipping moves the selection on and also unlocks the level it moves to, here 2 to 3.
         EXPECT_EQ(GameConstants::GetLevelSelected(), 3);
         EXPECT_EQ(GameConstants::GetLearnerModeLevelUnlock(3), 1);
       }},
      {"start a rescue mission", 2, false,
       [](GameManager& g) {
         // Opening the panel records the mission type that FreeFlyStartMission then uses, so the
         // order matters.
         g.ShowMissionObjective(MissionCheckPoint::Rescue);
         g.FreeFlyStartMission();
       },
       "GamePlay", "", [] { EXPECT_EQ(GameConstants::GetModeSelected(), 3); }},
  };
  for (const Exit& exit : exits) {
    SCOPED_TRACE(exit.what);
    LevelPlayWorld world;
    StoreProgress(0, exit.level);
    // A checkpoint is stored beforehand so that the rows can tell an exit that clears it (-1) from
    // a revive that keeps it (1).
    GameConstants::SetLastCheckPoint(1);
    world.StartGamePlay();
    GameManager& game = world.Game();
    // The label is optional; a null one changes the speed without writing any text.
    game.ChangeTimeScale(nullptr);
    game.ChangeTimeScale(nullptr);  // 3x
    if (exit.paused) game.GamePaused();
    // Counted just before the press, so the comparison with loads + 1 also catches an exit that
    // loads its scene twice.
    const int loads = world.LoadCount();
    exit.press(game);
    EXPECT_FALSE(game.isPause);
    // The press itself must bring time back to normal, from 0 in the paused rows and from 3 in the
    // others. The check is repeated after the load in case the new scene inherits an old scale.
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 1.0f);
    if (*exit.event) {
      EXPECT_TRUE(world.Ads().Logged(exit.event));
    }
    exit.stored();
    ASSERT_TRUE(world.RunUntilLoaded(exit.scene));
    EXPECT_EQ(world.LoadCount(), loads + 1);
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 1.0f);
  }
}

// Passing checkpoints 0 and 1 leaves 1 as the last one reached, so the revived flight counts from
// 2 and has CP2 switched on. It resumes in the air, which is why the aircraft has no gravity.
TEST(GameManager, AReviveFliesTheSameLevelAgainFromTheLastCheckpoint) {
  LevelPlayWorld world;
  StoreProgress(0, 4);
  world.StartGamePlay();
  world.Level().NextCheckPoint();
  world.Level().NextCheckPoint();  // checkpoints 0 and 1 passed
  world.Level().LevelFailed();
  // The failure is handled after a delay in real time, so Revive is pressed only once that has
  // passed.
  world.World().StepRealSeconds(2.6);
  world.Game().Revive();
  ASSERT_TRUE(world.RunUntilLoaded("GamePlay"));
  EXPECT_EQ(ActiveLevel(world), "Learner4");
  EXPECT_EQ(world.Level().checkpointcount, 2);
  EXPECT_TRUE(world.Active("Levels/Learner4/CP2"));
  EXPECT_FALSE(world.Aircraft().GetComponent<RigidBody>()->UseGravity());
}

// ---- Reward offer -----------------------------------------------------------------------------

// Completes the flown level's stage and waits for the stage delay.
void FinishStage(LevelPlayWorld& world) {
  // Goes through the level, as a real finish does, whereas some tests below call GameComplete on
  // the manager directly.
  world.Level().LevelComplete();
  world.World().StepRealSeconds(2.6);
}

// The order under test is offer, countdown, ad, prize paid, chest reveal, and only then the result
// with the level's own pay.
TEST(GameManager, AWatchedOfferPaysOnePrizeThroughTheChestRevealThenTheResult) {
  LevelPlayWorld world;
  StoreProgress(0, 0);
  world.StartGamePlay();
  FinishStage(world);
  EXPECT_TRUE(world.Active("RewardOffer"));
  EXPECT_EQ(world.Ads().rectHidden, 2) << "at scene start and when the offer opens";
  // Just past the end of the offer's countdown, which is what asks for the ad.
  world.World().StepRealSeconds(3.1);
  EXPECT_EQ(world.Ads().rewardedInterstitials, 1);
  EXPECT_FALSE(world.Active("Result"));

  world.Game().GiveLevelCompleteReward();  // the ad service: watched
  EXPECT_FALSE(world.Active("RewardOffer"));
  auto& prize = *world.Find("Prize").GetComponent<SpinnerRewards>();
  EXPECT_EQ(GameConstants::GetGold(), 50) << "the prize is paid before its reveal";
  EXPECT_TRUE(world.Active("ChestParent"));
  // The manager holds the panel it created by a reference that turns empty once the panel is gone,
  // as checked after the close.
  Entity* panel = world.Game().InstantiatedRewardPanel.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Parent(), &world.Find("ChestParent"));
  auto& reveal = *panel->GetComponent<TestChestReveal>();
  EXPECT_EQ(reveal.shown.Get(), &prize);
  EXPECT_FALSE(world.Active("Result")) << "the result waits for the reveal";

  reveal.Close();
  // The result follows on the frame after the reveal closes.
  world.World().StepFrames(1);
  EXPECT_FALSE(world.Active("ChestParent"));
  EXPECT_FALSE(world.Game().InstantiatedRewardPanel);
  EXPECT_TRUE(world.Active("Result"));
  EXPECT_EQ(GameConstants::GetGold(), 150) << "the level's 100 and the prize's 50";
  EXPECT_TRUE(world.Ads().Logged("Lvl1_completed"));
}

// When the countdown runs out there is no service to ask, so the offer must close itself. The
// level still pays its 100 gold and unlocks the next one, but no prize is added.
TEST(GameManager, WithoutAnAdServiceTheOfferEndsAsADeclinedOne) {
  LevelPlayWorld world;
  world.RemoveAds();
  StoreProgress(0, 0);
  world.StartGamePlay();
  FinishStage(world);
  EXPECT_TRUE(world.Active("RewardOffer"));
  world.World().StepRealSeconds(3.1);
  EXPECT_FALSE(world.Active("RewardOffer"));
  EXPECT_TRUE(world.Active("Result"));
  EXPECT_EQ(GameConstants::GetGold(), 100);
  EXPECT_EQ(GameConstants::GetLearnerModeLevelUnlock(1), 1);
}

// Three signals can end one offer: the stopped countdown, NoThanks and a failed ad. The first one
// settles it, and the others must not pay or log again, hence exactly 100 gold, 20 XP and one
// completion event.
TEST(GameManager, DecliningPaysTheLevelOnceHoweverTheDeclineArrives) {
  LevelPlayWorld world;
  StoreProgress(0, 0);
  world.StartGamePlay();
  FinishStage(world);
  // Short enough that the countdown is still running when it is stopped, so no ad has been
  // requested.
  world.World().StepRealSeconds(1.1);
  // The decline button is bound to both the countdown's stop and NoThanks.
  world.Find("RewardOffer").GetComponent<CountdownTimer>()->StopTimer();
  world.Game().NoThanks();
  world.Game().RewardedInterstitialFailed();  // a late ad failure
  EXPECT_EQ(world.Ads().rewardedInterstitials, 0);
  EXPECT_TRUE(world.Active("Result"));
  EXPECT_FALSE(world.Active("RewardOffer"));
  EXPECT_EQ(GameConstants::GetGold(), 100);
  EXPECT_EQ(GameConstants::GetXp(), 20);
  EXPECT_EQ(std::count(world.Ads().events.begin(), world.Ads().events.end(), "Lvl1_completed"), 1);
}

// The second call comes while the offer is open and the third after the result. Neither may open
// the offer again or add to the 100 gold.
TEST(GameManager, ARepeatedCompletionIsIgnored) {
  LevelPlayWorld world;
  StoreProgress(0, 0);
  world.StartGamePlay();
  world.Game().GameComplete();
  world.Game().GameComplete();
  EXPECT_TRUE(world.Active("RewardOffer"));
  world.Game().NoThanks();
  world.Game().GameComplete();
  EXPECT_FALSE(world.Active("RewardOffer"));
  EXPECT_EQ(GameConstants::GetGold(), 100);
}

// Each row builds a scene that lacks one object of the reward sequence.
struct MissingPiece {
  const char* what;
  LevelPlaySetup setup;
  bool watched;  // the offer's ad was watched
};

// The player must reach the result whichever object is absent. Without an offer panel the
// completion leads there directly; without prizes or a chest it does so after the ad was watched.
TEST(GameManager, AnOfferThatCannotBeMadeOrRevealedStillEndsInTheResult) {
  LevelPlaySetup noPanel, noPrizes, noChest;
  noPanel.rewardPanel = false;
  noPrizes.prizes = false;
  noChest.chestPanel = false;
  const MissingPiece cases[] = {{"no reward offer", noPanel, false},
                                {"no prizes to pay", noPrizes, true},
                                {"no chest reveal", noChest, true}};
  for (const MissingPiece& c : cases) {
    SCOPED_TRACE(c.what);
    LevelPlayWorld world(c.setup);
    StoreProgress(0, 0);
    world.StartGamePlay();
    world.Game().GameComplete();
    if (c.watched) world.Game().GiveLevelCompleteReward();
    world.World().StepFrames(1);
    EXPECT_TRUE(world.Active("Result"));
    EXPECT_FALSE(world.Active("ChestParent"));
    // The level's own earnings are compared, not the stored total, so the figure is the same
    // whether or not a row also pays a prize.
    EXPECT_EQ(world.Scoring().goldEarned, 100);
  }
}

// A daily mission shows an ordinary interstitial in place of the offer. The mode's progress still
// moves on, here from 0 to 1.
TEST(GameManager, ADailyMissionSkipsTheOfferAndPaysTheDailyBundle) {
  LevelPlayWorld world;
  StoreProgress(1, 0);
  GameConstants::SetIsDailyMission(1);
  GameConstants::SetDailyMissionCount(0);  // the first daily mission: its gold times one
  world.StartGamePlay();
  const int interstitials = world.Ads().interstitials;
  world.Game().GameComplete();
  EXPECT_FALSE(world.Active("RewardOffer"));
  EXPECT_EQ(world.Ads().interstitials, interstitials + 1);
  EXPECT_EQ(GameConstants::GetGold(), 50) << "the bundle, not the level's pay";
  EXPECT_EQ(GameConstants::GetPickAndDropLevelSelected(), 1);
}

// ---- Free-flight mission panel ----------------------------------------------------------------

TEST(GameManager, TheMissionPanelNamesEachMissionAndClosesAfterFiveRealSeconds) {
  // Inside this test the name hides the UI component Text that other tests use.
  struct Text {
    int type;
    const char* title;
    const char* text;
  };
  // Titles and texts are compared exactly, spelling included. The last row, type 7, has no mission
  // of its own: the panel still opens, with both texts blank.
  const Text texts[] = {{0, "Passenger Drop", "Fly the Passenger to the destination Safetly"},
                        {1, "Bonus Mission", "You have a special job on your way."},
                        {2, "Air Race", "Fast and furious wins the race.!!!"},
                        {3, "Rescue Mission", "Its an emergency situation and we need our best pilot on it."},
                        {4, "Air Drop Mission", "Drop packages to the designated areas."},
                        {7, "", ""}};
  LevelPlayWorld world;
  StoreProgress(-1, 0);
  world.StartGamePlay();
  GameManager& game = world.Game();
  for (const Text& t : texts) {
    game.ShowMissionObjective(t.type);
    EXPECT_EQ(game.missionType1, t.type);
    EXPECT_TRUE(world.Active("MissionPanel"));
    EXPECT_EQ(world.TextOf("MissionPanel/Title"), t.title);
    EXPECT_EQ(world.TextOf("MissionPanel/Text"), t.text);
  }
  game.HideControls();
  game.GamePaused();  // the panel's time is real time
  world.World().StepRealSeconds(4.0);
  // Eight seconds after the first opening, but only four after this call, the panel must still be
  // up. A further 1.2 makes 5.2 and closes it.
  game.ShowMissionObjective(2);  // passing a point again starts the five seconds over
  world.World().StepRealSeconds(4.0);
  EXPECT_TRUE(world.Active("MissionPanel"));
  world.World().StepRealSeconds(1.2);
  EXPECT_FALSE(world.Active("MissionPanel"));
  EXPECT_TRUE(world.Active("HUD/Controls"));
}

// Mission types and modes are numbered differently, and only type 3 keeps its number. Types
// outside 0 to 4 give -1, which is also the stored value for free flight.
TEST(GameManager, StartingAMissionMapsEachTypeToItsMode) {
  const int modes[] = {1, 5, 4, 3, 2};
  for (int type = 0; type < 5; ++type) {
    EXPECT_EQ(MissionCheckPoint::ModeFor(type), modes[type]) << type;
  }
  EXPECT_EQ(MissionCheckPoint::ModeFor(5), -1);
  EXPECT_EQ(MissionCheckPoint::ModeFor(-1), -1);
}

}  // namespace
}  // namespace sky::test
