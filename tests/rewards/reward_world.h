#pragma once
// A main menu reduced to what the reward panels need, on TestWorld: the manager with its title
// panel, the chest-reveal overlay with the real reveal panel, a recording ad service, and whichever
// real reward panel a test builds into it.

#include <functional>
#include <string>

#include "content/reward_panels.h"
#include "menu/main_menu_manager.h"
#include "rewards/reward_showing_panel.h"
#include "support/recording_ads.h"
#include "support/test_world.h"

namespace sky::test {

class RewardWorld {
public:
  // `build` adds the panel under test (the manager exists by then); `beforeBuild` writes the store
  // of a returning player.
  explicit RewardWorld(std::function<void(Scene&, Ref<MainMenuManager>)> build = {},
                       std::function<void()> beforeBuild = {});

  // Filled by the scene builder, so declared (and initialised) before the world.
  MainMenuManager* menu = nullptr;
  RecordingAds* ads = nullptr;
  TestWorld world;

  // The reveal panel now shown, or null.
  RewardShowingPanel* Reveal() const;
  // The texts of the reveal's tiles, in row order.
  std::vector<std::string> TileTexts() const;
  // The entity at `path` in the test scene (asserts it exists).
  Entity& Find(const std::string& path);
};

}  // namespace sky::test
