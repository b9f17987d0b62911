#pragma once
// A small gameplay scene for level-play tests, on the flight test world (terrain, runway, lake,
// map edges, a "Finish" volume at (600, 150, 1000), the aircraft "Aircraft"): a game manager with a
// minimal HUD and its panels, a scoring manager with a result panel, learner, career and free-flight
// level objects, a prize bundle and a chest reveal stand-in, and a recording ad service kept across
// loads. "GamePlay" builds this scene again, so restarts and revives really reload it; "MainMenu"
// is an empty scene.
//
//   Levels/Learner<i>   LevelManager, mode 0, level number i + 1; the shared aircraft; a start
//                       point on the runway; checkpoints CP0.. on the line x = 600, y = 150 from
//                       z = 400 in steps of 150 (box triggers 80 wide, NextCheckPoint collectibles)
//   Levels/<Mode><i>    the same for modes 1..5 (PickAndDrop, AirDrop, Rescue, Racing, Bonus)
//   Levels/Free<i>      FreeFlyingLevelManager with aircraft numbers 3 and 5 and five mission points

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "gameplay/game_manager.h"
#include "gameplay/gameplay_links.h"
#include "gameplay/level_manager.h"
#include "gameplay/scoring_manager.h"
#include "story/story_roles.h"
#include "support/flight/flight_test_world.h"

namespace sky::test {

// What the game asked of the ad service.
class RecordingAdService : public Component, public AdService {
public:
  std::vector<std::string> events;
  int rectShown = 0, rectHidden = 0, interstitials = 0, rewardedInterstitials = 0;
  std::vector<int> rewardedVideos;

  bool Logged(const std::string& event) const;
  void LogEvent(const std::string& message) override { events.push_back(message); }
  void ShowRectBannerAd() override { ++rectShown; }
  void HideRectBannerAd() override { ++rectHidden; }
  void ShowInterstitialAd() override { ++interstitials; }
  void ShowRewardedVideoAd(int AdOption) override { rewardedVideos.push_back(AdOption); }
  void ShowRewardedInterstitial() override { ++rewardedInterstitials; }
};

// A chest reveal that waits for the test to end it.
class TestChestReveal : public Component, public ChestReveal {
public:
  Ref<SpinnerRewards> shown;  // the bundle it was handed
  void SetDataAndShowReward(SpinnerRewards& reward) override;
  // What the reveal does at its end.
  void Close();
};

// A level's dialogue controller: counts the box's buttons.
class TestDialogue : public Component, public DialogueCutscenes {
public:
  int next = 0, skipped = 0;
  void ShowNextDialog() override { ++next; }
  void Skip() override { ++skipped; }
};

struct LevelPlaySetup {
  int learnerLevels = 10;
  int careerLevels = 3;  // levels in each of the modes 1..5
  int freeLevels = 2;
  int checkpoints = 3;          // per level
  bool introCutscene = false;   // learner level 0 has an intro cutscene
  int completionCutscenes = 0;  // learner level 0's completion cutscenes
  bool showObjective = false;   // levels show the objective panel first
  bool rewardPanel = true;      // the game manager has a reward offer
  bool prizes = true;           // the game manager has a prize bundle
  bool chestPanel = true;       // the game manager has a chest reveal template
  bool opponent = false;        // learner level 0 has an opponent aircraft
  int maxLevelTime = 100;
  int gold = 100, xp = 20, wing = 5;
};

// Builds the scene described above.
void BuildLevelPlayScene(Scene& scene, const LevelPlaySetup& setup);

class LevelPlayWorld {
public:
  // Builds the runtime with an empty scene and registers "GamePlay" and "MainMenu"; nothing is
  // loaded until StartGamePlay.
  explicit LevelPlayWorld(LevelPlaySetup setup = {});

  FlightTestWorld& Flight() { return flight_; }
  TestWorld& World() { return flight_.World(); }
  Runtime& GetRuntime() { return flight_.GetRuntime(); }
  Time& GetTime() { return flight_.World().GetTime(); }
  RecordingAdService& Ads() { return *ads_; }
  VirtualAxes& Buttons() { return flight_.Buttons(); }

  // Removes the ad service, as in a scene started without the start-up scene.
  void RemoveAds();
  // Loads "GamePlay" at once (the game manager picks the level from the store).
  void StartGamePlay();
  const std::string& ActiveScene() { return GetRuntime().Scenes().ActiveName(); }

  GameManager& Game();
  LevelManager& Level();  // the level manager of the level flown (asserts there is one)
  ScoringManager& Scoring();
  Entity& Find(std::string_view path);  // asserts it exists
  Entity& Aircraft() { return Find("Aircraft"); }
  bool Active(std::string_view path);  // the entity exists and is active in the tree
  const std::string& TextOf(std::string_view path);

  // Runs frames until the next load of scene `name` has taken effect, or `maxRealSeconds` pass.
  bool RunUntilLoaded(const std::string& name, double maxRealSeconds = 10.0);
  int LoadCount() const { return *loads_; }

private:
  FlightTestWorld flight_;
  RecordingAdService* ads_ = nullptr;
  std::shared_ptr<int> loads_ = std::make_shared<int>(0);
  std::shared_ptr<std::string> lastLoaded_ = std::make_shared<std::string>();
};

}  // namespace sky::test
