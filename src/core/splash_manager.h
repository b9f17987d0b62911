#pragma once
// The start-up scene's sequence: check connectivity, wait, then open the pilot-profile panel
// (20 s later when online, 3 s when not); closing that panel starts the game. Any key, click,
// tap or pad button skips the wait and opens the panel at once.

#include "core/singleton.h"
#include "platform/scene/entity.h"

namespace sky {

class SplashManager : public Singleton<SplashManager> {
public:
  // The pilot-profile panel shown at the end of the splash (set by the scene).
  Ref<Entity> ProfilePanel;

  // Shows the profile panel and asks the ad service for its rectangle banner; only the first
  // call of the scene does anything.
  void OpenProfilePanel();
  // Loads "MainMenu" asynchronously.
  void StartGame();
  // Whether the profile panel has been opened.
  bool ProfileOpened() const { return profileOpened_; }

  void OnEnable() override;
  void OnFrame() override;

private:
  Task SplashSequence();
  bool sequenceStarted_ = false;
  bool profileOpened_ = false;
};

}  // namespace sky
