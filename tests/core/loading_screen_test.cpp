/*
 * Runs a LoadingScreen on simulated time and checks how its bar fills and which scene becomes
 * active afterwards. The fixture registers the menu and gameplay scenes, and AddScreen wires a bar
 * to a hidden panel and then shows it, which starts the fill. The tests step game time or frames
 * and then read the fill amount and the active scene's name. The scene that is active when the
 * screen runs decides whether the menu or gameplay is loaded.
 */
#include "core/loading_screen.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sky {
namespace {

// A world whose "Test" scene is the start-up scene (build index 0), with the menu and gameplay
// scenes registered after it.
struct LoadingFixture {
  LoadingFixture() {
    auto& scenes = world.GetRuntime().Scenes();
    scenes.Register("MainMenu", [](Scene& s) { s.CreateEntity("Menu"); });
    scenes.Register("GamePlay", [](Scene& s) { s.CreateEntity("Level"); });
    scenes.RegisterAlias("Gameplay", "GamePlay");
  }
  LoadingScreen& AddScreen(float initialFill) {
    Entity& bar = world.GetScene().CreateEntity("Bar");
    UiImage& image = bar.AddComponent<UiImage>();
    image.SetFillAmount(initialFill);
    Entity& panel = world.GetScene().CreateEntity("Loading");
    // The panel is hidden before the component is added so that progressBar is already set when
    // the screen is first enabled by the SetActive(true) below.
    panel.SetActive(false);
    LoadingScreen& screen = panel.AddComponent<LoadingScreen>();
    screen.progressBar = image;
    panel.SetActive(true);
    return screen;
  }
  test::TestWorld world;
};

TEST(LoadingScreen, FillsInAboutTwoSecondsThenLoadsTheMenuFromTheStartupScene) {
  LoadingFixture f;
  LoadingScreen& screen = f.AddScreen(0.0f);
  Ref<UiImage> bar = screen.progressBar;
  f.world.StepGameSeconds(1.0);
  EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.02f);
  f.world.StepGameSeconds(0.95);
  EXPECT_EQ(f.world.GetRuntime().Scenes().ActiveName(), "Test");
  // 1.95 s have passed, so 0.1 s more reaches 2.05 s and completes the fill; the extra frames let
  // the asynchronous load finish.
  f.world.StepGameSeconds(0.1 + SceneManager::kAsyncLoadFrames * test::TestWorld::kFrameSeconds);
  EXPECT_EQ(f.world.GetRuntime().Scenes().ActiveName(), "MainMenu");
}

TEST(LoadingScreen, AFullBarLoadsOnTheFirstStepAndOtherScenesLoadGameplay) {
  LoadingFixture f;
  f.world.GetRuntime().Scenes().LoadNow("MainMenu");  // build index 1
  f.AddScreen(1.0f);
  f.world.StepFrames(SceneManager::kAsyncLoadFrames);
  EXPECT_EQ(f.world.GetRuntime().Scenes().ActiveName(), "GamePlay");
}

TEST(LoadingScreen, RunsAgainEachTimeItIsEnabled) {
  LoadingFixture f;
  f.world.GetRuntime().Scenes().LoadNow("MainMenu");
  LoadingScreen& screen = f.AddScreen(0.0f);
  f.world.StepGameSeconds(0.5);
  screen.GetEntity().SetActive(false);  // hiding the panel stops the fill
  const float fill = screen.progressBar->FillAmount();
  // Three seconds is longer than a whole fill, so a fill still running behind the hidden panel
  // would have loaded GamePlay by now.
  f.world.StepGameSeconds(3.0);
  EXPECT_EQ(screen.progressBar->FillAmount(), fill);
  EXPECT_EQ(f.world.GetRuntime().Scenes().ActiveName(), "MainMenu");
  screen.GetEntity().SetActive(true);
  f.world.StepGameSeconds(2.0);
  EXPECT_EQ(f.world.GetRuntime().Scenes().ActiveName(), "GamePlay");
}

}  // namespace
}  // namespace sky
