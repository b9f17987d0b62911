// The interface animations where the player meets them in the real scenes: the menu's fake
// loading bar, the pause panel's dim over a paused game, and the hangar's confetti.
#include "content/ui_style.h"
#include "core/game_constants.h"
#include "gameplay_world.h"
#include "menu/airplane_selection.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/ui_image.h"
#include "support/daily_reward_claimed.h"

namespace sky::test {
namespace {

bool Active(GameplayWorld& w, const std::string& path) {
  Entity* e = w.Find(path);
  return e && e->ActiveInTree();
}

// The path must exist and carry a UiImage, since nothing here checks for null; callers assert
// Active on it first.
float Alpha(GameplayWorld& w, const std::string& path) {
  return w.Find(path)->GetComponent<UiImage>()->color.a;
}

void OpenMenu(GameplayWorld& w) {
  // Stored before the load, so the menu scene already finds today's reward claimed when it starts.
  test::MarkDailyRewardClaimedToday(w.Store());
  w.GetRuntime().Scenes().LoadNow("MainMenu");
  w.Frames(2);
}

TEST(InterfaceEffectsScenario, TheFakeLoadingBarFillsOverThreeSecondsOfGameTimeAfterPlay) {
  GameplayWorld w;
  OpenMenu(w);
  w.Press("MainmenuPanel/PlayButton");
  ASSERT_TRUE(Active(w, "FakeLoading/FillBar/Fill"));
  auto* bar = w.Find("FakeLoading/FillBar/Fill")->GetComponent<UiImage>();
  // Press runs two frames, so at most 2/60 s of the 3 s has passed, a fill of about 0.011.
  EXPECT_LT(bar->FillAmount(), 0.05f) << "the bar starts empty";
  w.RealSeconds(1.5);
  EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.05f);
  // 1.5 s and 1.4 s make 2.9 s, a fill of about 0.967: over the limit, yet still before the
  // overlay ends.
  w.RealSeconds(1.4);
  EXPECT_GT(bar->FillAmount(), 0.95f) << "nearly full as the 3 s overlay ends";
  ASSERT_TRUE(w.RunUntil([&] { return Active(w, "ModeSelectionPanel"); }, 2.0));
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
}

TEST(InterfaceEffectsScenario, ThePausePanelsDimFadesInOnRealTimeWhileTheGameIsPaused) {
  GameplayWorld w;
  w.Fly(0, 1);
  w.ContinueObjective();
  w.Key(Key::Escape);
  ASSERT_TRUE(Active(w, "PausePanel/Shade"));
  EXPECT_FLOAT_EQ(w.TimeScale(), 0.0f);
  // Key runs one frame down and one up, so the fade is at most two frames old here.
  const float early = Alpha(w, "PausePanel/Shade");
  EXPECT_LT(early, 0.2f) << "the dim starts clear";
  // RealSeconds counts the real clock, which runs on at time scale 0; a fade driven by game time
  // would stay at its early value.
  w.RealSeconds(0.5);
  EXPECT_NEAR(Alpha(w, "PausePanel/Shade"), ui_style::kShade.a, 1e-4f) << "full dim despite time scale 0";

  // The first press closes the panel and the second opens it; a fade that kept its old alpha would
  // read the full shade here.
  w.Key(Key::Escape);
  w.Key(Key::Escape);
  EXPECT_LT(Alpha(w, "PausePanel/Shade"), 0.2f) << "a second opening fades in again from clear";
}

TEST(InterfaceEffectsScenario, BuyingAnAircraftShowsTheConfettiForTwoSeconds) {
  GameplayWorld w;
  GameConstants::SetGold(1000000);
  OpenMenu(w);
  w.Press("MainmenuPanel/PlayButton");
  ASSERT_TRUE(w.RunUntil([&] { return Active(w, "ModeSelectionPanel"); }, 5.0));
  w.Frames(1);
  w.Press("ModeSelectionPanel/Rescue");
  ASSERT_TRUE(w.RunUntil([&] { return Active(w, "LevelSelectionPanel"); }, 5.0));
  w.Frames(1);
  w.Press("LevelSelectionPanel/Scroll/LearnerLevelLevelSelectionScrollbar/LevelTile");
  auto hangar = AirplaneSelection::GetInstance();
  ASSERT_TRUE(hangar);
  // Stops at the first locked aircraft, or after ten presses; the assertion after the loop catches
  // a hangar with nothing left to buy. The half second lets the next model replace the old one
  // before it is checked.
  for (int i = 0; i < 10 && hangar->Shown() && hangar->Shown()->isUnlocked; ++i) {
    w.Press("PlaneSelectionPanel/NextButton");
    w.RealSeconds(0.5);
  }
  ASSERT_TRUE(Active(w, "PlaneSelectionPanel/UnlockButton")) << "a locked aircraft to buy";
  EXPECT_FALSE(Active(w, "ConfettiLayer"));

  w.Press("PlaneSelectionPanel/UnlockButton");
  const double shownAt = w.RealTime();
  EXPECT_TRUE(Active(w, "ConfettiLayer"));
  ASSERT_TRUE(Active(w, "MainCamera/ConfettiParticle"));
  EXPECT_TRUE(Active(w, "PlaneSelectionPanel/CongratsPanel"));
  w.RealSeconds(1.0);
  EXPECT_GT(w.Find("MainCamera/ConfettiParticle/Emitter0")->GetComponent<ParticleEffect>()->ParticleCount(),
            0);
  // The limit counts from here, with 1 s already gone since `shownAt`, so a late end is still
  // measured below instead of timing out at once.
  ASSERT_TRUE(w.RunUntil([&] { return !Active(w, "ConfettiLayer"); }, 3.0));
  // The 0.05 s allows three frames, which covers the frames Press ran before `shownAt` was read.
  EXPECT_NEAR(w.RealTime() - shownAt, 2.0, 0.05);
  EXPECT_FALSE(Active(w, "MainCamera/ConfettiParticle"));
  EXPECT_TRUE(Active(w, "PlaneSelectionPanel/CongratsPanel")) << "the dialog stays for the player to close";
}

}  // namespace
}  // namespace sky::test
