#pragma once
// Fills the loading bar at fillSpeed per second, then loads the next scene asynchronously: the
// gameplay scene from any scene but the start-up one, the main menu from the start-up scene.
// Runs each time its object is enabled.

#include "platform/scene/component.h"
#include "platform/ui/ui_image.h"

namespace sky {

class LoadingScreen : public Component {
public:
  float fillSpeed = 0.5f;    // fill gained per second; 1 is full
  Ref<UiImage> progressBar;  // its fill amount runs from its scene value up to 1

  void OnEnable() override;

private:
  Task FillThenLoad();
};

}  // namespace sky
