#pragma once
// A small main menu on TestWorld: every panel of the manager as a bare canvas, a recording ad
// service, a sound controller whose clicks can be counted, and a tile template for the level list.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_controller.h"
#include "core/ad_service.h"
#include "menu/level_tile.h"
#include "menu/main_menu_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"
#include "support/test_world.h"

namespace sky::test {

// Records every ad call in order ("event <name>", "show rect", "hide rect", "interstitial", ...).
struct RecordingAds : Component, AdService {
  std::vector<std::string> calls;
  void LogEvent(const std::string& message) override { calls.push_back("event " + message); }
  void ShowRectBannerAd() override { calls.push_back("show rect"); }
  void HideRectBannerAd() override { calls.push_back("hide rect"); }
  void ShowInterstitialAd() override { calls.push_back("interstitial"); }
  void ShowRewardedVideoAd(int option) override { calls.push_back("rewarded " + std::to_string(option)); }
  void ShowRewardedInterstitial() override { calls.push_back("rewarded interstitial"); }
  // The calls since the last Take, which clears them.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// Panel names of the fixture, as built.
inline const char* const kPanelNames[] = {"Main", "Modes", "Levels", "Hangar", "Areas", "Loading",
                                          "Daily", "Quit", "Glory", "Spinner", "Profile"};

struct MenuFixtureOptions {
  bool withAds = true;
  bool withSound = true;
  std::vector<LevelDetails> learnerLevels{};
  std::function<void()> beforeBuild{};  // runs first in the scene builder (store writes of a returning player)
};

class MenuFixture {
  // Filled by the scene builder, so declared (and initialised) before the world.
  std::vector<Ref<Entity>> panels_;

public:
  explicit MenuFixture(MenuFixtureOptions options = {});

  RecordingAds* ads = nullptr;
  SoundController* sound = nullptr;
  MainMenuManager* menu = nullptr;
  TestWorld world;

  // A panel of the fixture by name.
  Ref<Entity> Panel(const std::string& name) const;
  // The stack as panel names, bottom first.
  std::vector<std::string> Stack() const;
  // Clicks played so far.
  std::size_t Clicks() const;
  // Whether the panel is drawn and receives the pointer.
  bool Shown(const std::string& name) const;
};

// A canvas with a layer and a receiver (the shape of every menu panel), built inactive.
Entity& BarePanel(Scene& scene, const std::string& name);
// A tile template: a LevelTile with a button and a number image carrying a tween.
Prefab TestTileTemplate();

}  // namespace sky::test
