// The learner level list after a lesson has been flown on the real scenes: the finished level
// shows the stars it earned and the level it opened is marked as the next to fly.

#include <gtest/gtest.h>

#include "gameplay_world.h"

namespace sky {
namespace {

using test::GameplayWorld;

constexpr const char* kTiles = "LevelSelectionPanel/Scroll/LearnerLevelLevelSelectionScrollbar";

int StarsShown(Entity& tile) {
  int shown = 0;
  for (int i = 0; i < 5; ++i)
    shown += tile.FindChild("Stars")->FindChild("Star" + std::to_string(i))->ActiveSelf() ? 1 : 0;
  return shown;
}

TEST(LevelGridScenario, AFinishedLessonShowsItsStarsAndTheNextOneIsMarked) {
  GameplayWorld w;
  w.Fly(0, 0);
  w.ContinueObjective();
  w.Autopilot();
  ASSERT_TRUE(w.RunUntil([&] { return w.Find("ResultPanel/Background/WinButtons")->ActiveInTree(); }, 230.0));
  const int earned = w.Scoring().starsEarned;
  ASSERT_GE(earned, 3);
  EXPECT_EQ(w.Store().GetInt("LearnerLevelBestStars0", 0), earned);
  w.Press("ResultPanel/Background/WinButtons/Home");
  ASSERT_TRUE(w.RunUntil([&] { return w.SceneName() == "MainMenu"; }, 10.0));
  w.Frames(2);
  w.Press("MainmenuPanel/PlayButton");
  ASSERT_TRUE(w.RunUntil([&] { return w.Find("ModeSelectionPanel")->ActiveSelf(); }, 10.0));
  w.Frames(1);
  w.Press("ModeSelectionPanel/Learner");
  ASSERT_TRUE(w.RunUntil([&] { return w.Find("LevelSelectionPanel")->ActiveSelf(); }, 10.0));
  w.Frames(2);
  const std::vector<Entity*> tiles = w.Find(kTiles)->Children();
  ASSERT_GE(tiles.size(), 3u);
  EXPECT_EQ(StarsShown(*tiles[0]), earned);
  EXPECT_FALSE(tiles[0]->FindChild("NextMark")->ActiveSelf());
  EXPECT_EQ(StarsShown(*tiles[1]), 0);
  EXPECT_TRUE(tiles[1]->FindChild("NextMark")->ActiveSelf()) << "the level just opened";
  EXPECT_FALSE(tiles[2]->FindChild("Stars")->ActiveInTree()) << "a locked level shows no stars";
  EXPECT_FALSE(tiles[2]->FindChild("NextMark")->ActiveSelf());
}

}  // namespace
}  // namespace sky
