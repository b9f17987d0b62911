/*
 * Builds a small main menu for the reward tests and reads back what it shows. The constructor sets
 * up the recording ad service, the title panel and the menu manager with its chest reveal, and
 * then lets the test add its own screen to that menu. Once a reward is paid, the lookups start
 * from the reveal the menu has instantiated.
 */
#include "rewards/reward_world.h"

#include <gtest/gtest.h>

#include "content/menu_screens.h"
#include "platform/ui/ui_layer.h"
#include "rewards/chest_reward_tile.h"

namespace sky::test {

RewardWorld::RewardWorld(std::function<void(Scene&, Ref<MainMenuManager>)> build,
                         std::function<void()> beforeBuild)
    : world([&](Scene& scene) {
        // Runs before any entity exists, so components find the test's stored values from the
        // start.
        if (beforeBuild) beforeBuild();
        ads = &scene.CreateEntity("Ads").AddComponent<RecordingAds>();
        Entity& title = scene.CreateEntity("MainmenuPanel");
        title.AddComponent<UiRect>().Stretch();
        title.AddComponent<UiLayer>();
        title.AddComponent<PointerReceiver>();
        menu = &scene.CreateEntity("MainMenuManager").AddComponent<MainMenuManager>();
        menu->MainmenuPanel = title;
        menu->ChestRewardParent = BuildChestRewardParent(scene);
        menu->ChestRewardPanelToInstantiate = ChestRevealPrefab();
        if (build) build(scene, menu);
      }) {}

RewardShowingPanel* RewardWorld::Reveal() const {
  // Empty until the menu has shown a reveal, in which case the caller gets null.
  Entity* panel = menu->InstantiatedRewardPanel.Get();
  return panel ? panel->GetComponent<RewardShowingPanel>() : nullptr;
}

std::vector<std::string> RewardWorld::TileTexts() const {
  std::vector<std::string> texts;
  const RewardShowingPanel* reveal = Reveal();
  if (!reveal) return texts;
  Entity* row = reveal->GetEntity().FindChild("TilesParent");
  for (Entity* tile : row->Children()) {
    if (auto* reward = tile->GetComponent<ChestRewardTile>()) texts.push_back(reward->RewardText->text);
  }
  return texts;
}

Entity& RewardWorld::Find(const std::string& path) {
  Entity* found = world.GetScene().Find(path);
  EXPECT_NE(found, nullptr) << path;
  return *found;
}

}  // namespace sky::test
