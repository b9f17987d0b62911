// The hourly reward's timer on the game clock: the first launch, a claim, the due time moving on,
// and a due time carried over from an earlier run.

#include <gtest/gtest.h>

#include "content/ui_style.h"
#include "core/game_constants.h"
#include "core/player_data.h"
#include "rewards/hourly_reward_manager.h"
#include "rewards/reward_world.h"

namespace sky {
namespace {

std::string ButtonLabel(Button& button) { return ui_style::ButtonLabel(button)->text; }

struct Launch {
  HourlyRewardManager* hourly = nullptr;
  Button* button = nullptr;
  std::unique_ptr<test::RewardWorld> w;

  // A launch whose store holds "NextRewardTime" = `stored` from an earlier run (< 0: none).
  explicit Launch(float stored) {
    w = std::make_unique<test::RewardWorld>(
        [this](Scene& scene, Ref<MainMenuManager> menu) {
          Entity& title = *menu->MainmenuPanel;
          scene.CreateEntity("TopBar", &title).AddComponent<UiRect>();
          BuildRewardShortcuts(title, menu);
          Entity& e = *title.FindChild("TopBar/HourlyReward");
          hourly = e.GetComponent<HourlyRewardManager>();
          button = e.GetComponent<Button>();
        },
        [stored] {
          if (stored >= 0.0f) PlayerData().SetFloat(keys::kNextRewardTime, stored);
        });
  }
  float Stored() const { return PlayerData().GetFloat(keys::kNextRewardTime, -1.0f); }
};

TEST(HourlyReward, OnTheFirstLaunchTheButtonIsPressableAtOnceAndStaysSoUntilClaimed) {
  Launch l(-1.0f);
  l.w->world.StepFrames(1);
  EXPECT_TRUE(l.button->interactable);
  EXPECT_NEAR(l.Stored(), 180.0f, 0.5f) << "the due time moves on as it is reached";
  l.w->world.StepGameSeconds(200.0);
  EXPECT_TRUE(l.button->interactable);
  EXPECT_NEAR(l.Stored(), 360.0f, 0.5f);

  l.button->Invoke();
  EXPECT_FALSE(l.button->interactable);
  EXPECT_EQ(GameConstants::GetGold(), 100) << "the button's binding pays hourlyRewardAmount";
  const double claimedAt = l.w->world.GetTime().GameTime();
  EXPECT_NEAR(l.Stored(), claimedAt + 180.0, 0.5);
  l.w->world.StepGameSeconds(100.0);
  EXPECT_EQ(ButtonLabel(*l.button), "FREE IN 1:20") << "a dim button says when it is due";
  l.w->world.StepGameSeconds(79.0);
  EXPECT_FALSE(l.button->interactable);
  l.w->world.StepGameSeconds(1.5);
  EXPECT_TRUE(l.button->interactable);
  EXPECT_EQ(ButtonLabel(*l.button), "+100 FREE");
}

struct CarriedOver {
  const char* what;
  float stored;     // "NextRewardTime" from the earlier run
  double dueAfter;  // game seconds into this run when the button becomes pressable
};

TEST(HourlyReward, ADueTimeFromAnEarlierRunIsNeverMoreThanOneIntervalAhead) {
  const CarriedOver cases[] = {
      {"due soon in the earlier run's terms", 100.0f, 100.0},
      {"due late in a long earlier run", 500.0f, 180.0},
      {"due hours ahead", 7200.0f, 180.0},
  };
  for (const CarriedOver& c : cases) {
    SCOPED_TRACE(c.what);
    Launch l(c.stored);
    l.w->world.StepGameSeconds(c.dueAfter - 1.0);
    EXPECT_FALSE(l.button->interactable);
    l.w->world.StepGameSeconds(1.5);
    EXPECT_TRUE(l.button->interactable);
  }
}

}  // namespace
}  // namespace sky
