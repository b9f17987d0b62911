#pragma once
// The start-up scene's sequence: check connectivity, wait, then open the pilot-profile panel
// (20 s later when online, 3 s when not); closing that panel starts the game.

#include "core/singleton.h"
#include "platform/scene/entity.h"

namespace sky {

class SplashManager : public Singleton<SplashManager> {
public:
  // The pilot-profile panel shown at the end of the splash (set by the scene).
  Ref<Entity> ProfilePanel;

  // Shows the profile panel and asks the ad service for its rectangle banner.
  void OpenProfilePanel();
  // Loads "MainMenu" asynchronously.
  void StartGame();

  void OnEnable() override;

private:
  Task SplashSequence();
  bool sequenceStarted_ = false;
};

}  // namespace sky
