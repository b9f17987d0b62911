/*
 * Registers two scenes and an alias on a world that starts in "Test", then switches between them
 * by name. Each test asks for a load, steps frames and looks at the active scene and at which
 * entities remain.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sky {
namespace {

struct Marker : Component {};

class SceneManagerTest : public ::testing::Test {
protected:
  SceneManagerTest() {
    auto& scenes = world.GetRuntime().Scenes();
    scenes.Register("MainMenu", [](Scene& s) { s.CreateEntity("Menu"); });
    scenes.Register("GamePlay", [](Scene& s) { s.CreateEntity("Level").AddComponent<Marker>(); });
    scenes.RegisterAlias("Gameplay", "GamePlay");
  }
  test::TestWorld world;
};

TEST_F(SceneManagerTest, BothGameplayNamesLoadTheSameScene) {
  for (const char* name : {"GamePlay", "Gameplay"}) {
    SCOPED_TRACE(name);
    auto& scenes = world.GetRuntime().Scenes();
    ASSERT_TRUE(scenes.Load(name));
    world.StepFrames(1);
    EXPECT_EQ(scenes.ActiveName(), "GamePlay");
    // The alias must lead to the index of the scene it names, right after MainMenu, and not get
    // one of its own.
    EXPECT_EQ(scenes.ActiveBuildIndex(), 2);
    EXPECT_NE(world.GetScene().Find("Level"), nullptr);
    // Going back to the menu makes the second name load the level afresh; otherwise it would
    // already be active.
    scenes.Load("MainMenu");
    world.StepFrames(1);
  }
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenSwitches) {
  auto& scenes = world.GetRuntime().Scenes();
  auto load = scenes.LoadAsync("Gameplay");
  std::vector<float> progress{load->Progress()};
  while (!load->IsDone()) {
    EXPECT_EQ(scenes.ActiveName(), "Test");
    world.StepFrames(1);
    progress.push_back(load->Progress());
    // Ends the test after nine frames if the load never finishes, instead of looping forever.
    ASSERT_LT(progress.size(), 10u);
  }
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.size(), 2u) << "progress is visible before the switch";
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(scenes.ActiveName(), "GamePlay");
}

TEST_F(SceneManagerTest, OldSceneObjectsDieButKeptOnesSurvive) {
  Entity& kept = world.GetScene().CreateEntity("Ads");
  kept.AddComponent<Marker>();
  world.GetRuntime().KeepAcrossLoads(kept);
  Ref<Entity> gone = world.GetScene().CreateEntity("Temp");
  Ref<Entity> survivor = kept;
  world.GetRuntime().Scenes().Load("MainMenu");
  world.StepFrames(1);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(survivor);
  // The menu scene adds no Marker, so the one found is the kept entity's.
  EXPECT_EQ(world.GetRuntime().FindAll<Marker>().size(), 1u);
}

TEST_F(SceneManagerTest, UnknownNameChangesNothing) {
  EXPECT_FALSE(world.GetRuntime().Scenes().Load("Nowhere"));
  world.StepFrames(1);
  EXPECT_EQ(world.GetRuntime().Scenes().ActiveName(), "Test");
}

}  // namespace
}  // namespace sky
