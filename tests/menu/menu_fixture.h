#pragma once
// A small main menu on TestWorld: every panel of the manager as a bare canvas, a recording ad
// service, a sound controller whose clicks can be counted, and a tile template for the level list.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_controller.h"
#include "menu/level_tile.h"
#include "menu/main_menu_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"
#include "support/recording_ads.h"
#include "support/test_world.h"

namespace sky::test {

// Panel names of the fixture, as built.
inline const char* const kPanelNames[] = {"Main",  "Modes", "Levels", "Hangar",  "Areas",  "Loading",
                                          "Daily", "Quit",  "Glory",  "Spinner", "Profile"};

struct MenuFixtureOptions {
  bool withAds = true;
  bool withSound = true;
  std::vector<LevelDetails> learnerLevels{};
  std::function<void()>
      beforeBuild{};  // runs first in the scene builder (store writes of a returning player)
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
