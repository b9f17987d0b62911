#pragma once
// The reward panels of the menu and the chest reveal that both scenes show, in the menus' look and
// from assets/data/rewards.json:
//   ChestRevealPrefab          one reveal panel (RewardShowingPanel): chest pictures, title, tile row
//   BuildDailyRewardPanel      the seven-day calendar panel and its dailyReward driver
//   BuildRewardShortcuts       the title screen's buttons to the daily reward and the wheel, and the
//                              hourly reward button on its top bar (with its HourlyRewardManager)
//   BuildSpinnerPanel          the fortune wheel panel (FortuneWheel and its parts)
//   BuildFlightToGloryPanel    the rank track panel (FlightToGloryManager and its tiles)
// Each panel is built inactive and binds its buttons to the main menu given.

#include <vector>

#include "content/reward_data.h"
#include "menu/main_menu_manager.h"
#include "platform/scene/scene.h"

namespace sky {

class dailyReward;
class FortuneWheel;

Prefab ChestRevealPrefab();

struct DailyRewardPanel {
  Entity* panel = nullptr;
  dailyReward* calendar = nullptr;  // on an entity of its own that stays active
};
DailyRewardPanel BuildDailyRewardPanel(Scene& scene, Ref<MainMenuManager> menu);
void BuildRewardShortcuts(Entity& titlePanel, Ref<MainMenuManager> menu);
// The wheel's prizes and tuning; the defaults are those of rewards.json.
struct SpinnerPanelDesc {
  std::vector<BundleRecord> prizes = GameRewardData().wheelPrizes;
  int duration = GameRewardData().wheelDuration;
  int speedMultiplier = GameRewardData().wheelTurns;
  int lights = 24;
};
Entity& BuildSpinnerPanel(Scene& scene, Ref<MainMenuManager> menu, const SpinnerPanelDesc& desc = {});
Entity& BuildFlightToGloryPanel(Scene& scene, Ref<MainMenuManager> menu);

}  // namespace sky
