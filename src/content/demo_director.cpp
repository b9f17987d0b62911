/*
 * One coroutine carries the whole run: it waits for a known state of the game, takes the next
 * step, and waits again. Scenes are followed by name, so a wait ends when the change has taken
 * effect. The pilot entity does the flying, while this side watches the result panel and reads the
 * score from the scoring manager.
 */
#include "content/demo_director.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdio>

#include "content/demo_pilot.h"
#include "content/scenes.h"
#include "core/game_constants.h"
#include "core/splash_manager.h"
#include "gameplay/objective_panel.h"
#include "gameplay/scoring_manager.h"
#include "platform/scene/find.h"
#include "platform/scene/runtime.h"

namespace sky {

void DemoDirector::OnStart() { StartTask(Direct()); }

std::string DemoDirector::ResultLine(bool completed, int stars, float seconds, int gold, int xp, int wings) {
  return fmt::format("demo result: {} stars={} time={:.1f} gold={} xp={} wings={}",
                     completed ? "completed" : "failed", stars, seconds, gold, xp, wings);
}

Task DemoDirector::Direct() {
  Runtime& runtime = GetRuntime();
  SceneManager& scenes = runtime.Scenes();
  if (scenes.ActiveBuildIndex() == 0) {
    co_await Until([&] {
      auto splash = SplashManager::GetInstance();
      return splash && splash->ProfilePanel && splash->ProfilePanel->ActiveSelf();
    });
    spdlog::info("demo: profile panel open, starting the game");
    if (auto splash = SplashManager::GetInstance()) splash->StartGame();
  }
  // The gameplay scene ends this wait too, so a run that is already there skips the menu step.
  co_await Until([&] {
    return scenes.ActiveName() == scene_names::kMainMenu || scenes.ActiveName() == scene_names::kGamePlay;
  });
  if (scenes.ActiveName() == scene_names::kMainMenu) {
    co_await RealSeconds(1.0);
    spdlog::info("demo: reached the main menu; flying the first learner level");
    GameConstants::SetModeSelected(0);
    GameConstants::SetLevelSelected(0);
    scenes.Load(scene_names::kGamePlay);
    // The pilot below is created in whichever scene is active, so the switch has to be seen first.
    co_await Until([&] { return scenes.ActiveName() == scene_names::kGamePlay; });
  }
  scenes.ActiveScene()->CreateEntity("DemoPilot").AddComponent<DemoPilot>();

  // The pilot reads the objective, then flies; the result panel ends the flight either way.
  const double start = GetTime().RealTime();
  const Ref<Entity> win = scenes.ActiveScene()->Find("ResultPanel/Background/WinButtons");
  const Ref<Entity> lose = scenes.ActiveScene()->Find("ResultPanel/Background/LoseButtons");
  co_await Until([&] {
    // Repeated at each check, so the objective is answered without knowing when its panel appears.
    if (auto objective = Find<ObjectivePanel>()) objective->ContinueButton();
    const bool over = (win && win->ActiveInTree()) || (lose && lose->ActiveInTree());
    return over || GetTime().RealTime() - start > giveUpSeconds ||
           scenes.ActiveName() != scene_names::kGamePlay;
  });
  auto scoring = ScoringManager::GetInstance();
  // After a time-out the win buttons are not showing, so the line says failed but still carries
  // the score's current values.
  const bool completed = win && win->ActiveInTree() && scoring && scoring->isWinOrLose;
  const std::string line = scoring ? ResultLine(completed, scoring->starsEarned, scoring->timeTaken,
                                                scoring->goldEarned, scoring->XpEarned, scoring->WingsEarned)
                                   : ResultLine(false, 0, 0.0f, 0, 0, 0);
  std::printf("%s\n", line.c_str());
  // A piped stdout is buffered; flushing puts the line out before the quit.
  std::fflush(stdout);
  runtime.RequestQuit();
}

}  // namespace sky
