/*
 * Runs the bar to full in a task, then requests the next scene; with a bar present, fillSpeed must
 * be above 0 or the loop never ends.
 */
#include "core/loading_screen.h"

#include "platform/scene/runtime.h"

namespace sky {

void LoadingScreen::OnEnable() { StartTask(FillThenLoad()); }

Task LoadingScreen::FillThenLoad() {
  constexpr float kTarget = 1.0f;
  // A screen without a bar has nothing to wait for.
  while (progressBar && progressBar->FillAmount() < kTarget) {
    const float step = fillSpeed * GetTime().DeltaTime();
    const float remaining = kTarget - progressBar->FillAmount();
    // The last step lands on exactly 1, so rounding can neither overshoot nor leave the bar just
    // short.
    progressBar->SetFillAmount(remaining <= step ? kTarget : progressBar->FillAmount() + step);
    co_await GameSeconds(0.01);
  }
  SceneManager& scenes = GetRuntime().Scenes();
  scenes.LoadAsync(scenes.ActiveBuildIndex() != 0 ? "Gameplay" : "MainMenu");
}

}  // namespace sky
