/*
 * Builds the scene the level-play tests fly in and gives them handles to look into it. The
 * constructor registers a builder for "GamePlay"; each load of that name runs BuildLevelPlayScene,
 * which takes the flight test scene, replaces its manager, then wires the HUD, result panel and
 * levels. The managers and entities are looked up again on each call, because a reload replaces
 * them, so a test should not hold such references across a load. What must outlast a load, the ad
 * service and the load counters, is kept outside the scene. Tests write the mode, level and
 * checkpoint to the store before loading.
 */
#include "level_play_world.h"

#include <algorithm>
#include <cassert>

#include "audio/sound_controller.h"
#include "core/game_constants.h"
#include "gameplay/countdown_timer.h"
#include "gameplay/free_flying_level_manager.h"
#include "gameplay/gameplay_random.h"
#include "gameplay/mission_check_point.h"
#include "gameplay/mission_objective_free_fly.h"
#include "gameplay/objective_panel.h"
#include "gameplay/simple_collectible_script.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/dolly_cart.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_image.h"

namespace sky::test {
namespace {

// The active state is set before the entity is returned, so components the caller adds land on an
// entity that is already on or off as asked.
Entity& Child(Scene& scene, Entity& parent, const std::string& name, bool active = true) {
  Entity& e = scene.CreateEntity(name, &parent);
  e.SetActive(active);
  return e;
}

Text& TextChild(Scene& scene, Entity& parent, const std::string& name, bool active = true) {
  return Child(scene, parent, name, active).AddComponent<Text>();
}

// The trigger starts switched off, and for a checkpoint it is up to the level to switch it on. The
// position is relative to the parent; level roots are left at their default place, so it reads as
// a world position there.
Entity& Trigger(Scene& scene, Entity& parent, const std::string& name, glm::vec3 position, glm::vec3 size) {
  Entity& e = Child(scene, parent, name, false);
  e.SetLayer(kIgnoreRaycastLayer);
  e.GetTransform().localPosition = position;
  e.AddComponent<BoxCollider>(BoxColliderDesc{.size = size, .isTrigger = true});
  return e;
}

// Serves as the template for the free-flight mission points, so nothing is built until a level
// calls it. The loop counter becomes the mission type, and the spacing keeps the boxes apart: type
// 0 sits at x = 150 and type 4 at x = 750, each 60 wide.
Entity& MissionPoints(Scene& scene) {
  Entity& root = scene.CreateEntity("MissionPoints");
  for (int type = 0; type < 5; ++type) {
    Entity& point = scene.CreateEntity("Mission" + std::to_string(type), &root);
    point.SetLayer(kIgnoreRaycastLayer);
    point.GetTransform().localPosition = {150.0f * (type + 1), 0.0f, 400.0f};
    point.AddComponent<BoxCollider>(BoxColliderDesc{.size = {60, 60, 60}, .isTrigger = true});
    point.AddComponent<MissionCheckPoint>().missionType = static_cast<MissionCheckPoint::MissionType>(type);
  }
  return root;
}

// The root is created inactive, which leaves the choice of level to the game manager. The levels
// built here share one aircraft, so no two of them can be flown at the same time.
Entity& BuildLevel(Scene& scene, Entity& levels, const std::string& name, int mode, int index,
                   const LevelPlaySetup& setup, Entity& aircraft) {
  Entity& root = Child(scene, levels, name, false);
  auto& level = root.AddComponent<LevelManager>();
  level.AirPlane = &aircraft;
  // Level numbers count from one while the lists count from zero: index 0 becomes number 1, the
  // number seen in events such as "Lvl1_failed".
  level.levelDetails = LevelDetails{.ModeNumber = mode,
                                    .LevelNumber = index + 1,
                                    .MaxLevelTime = setup.maxLevelTime,
                                    .Gold = setup.gold,
                                    .Xp = setup.xp,
                                    .Wing = setup.wing,
                                    .LevelObjective = name + " objective"};
  level.m_ShowObjective = setup.showObjective;
  Entity& start = Child(scene, root, "Start");
  start.GetTransform().localPosition = kRunwayStart;
  level.levelStartPoint = &start;
  for (int i = 0; i < setup.checkpoints; ++i) {
    // CP0 to CP3 fall at z = 400, 550, 700 and 850. A fifth would land at 400 + 150 * 4 = 1000,
    // the centre of the Finish volume, which matters to a test that flies the whole line.
    Entity& checkpoint =
        Trigger(scene, root, "CP" + std::to_string(i), {600.0f, 150.0f, 400.0f + 150.0f * i}, {80, 80, 10});
    // glm takes w first, so this is the identity rotation. It keeps the thin side of the box, 10
    // deep, along z, the direction in which the checkpoints follow each other.
    checkpoint.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    checkpoint.AddComponent<SimpleCollectibleScript>().CollectibleType =
        SimpleCollectibleScript::NextCheckPoint;
    // The order of this list is the order of play, since the level's checkpoint count is used as
    // an index into it.
    level.CheckPoints.emplace_back(&checkpoint);
  }
  return root;
}

SpinnerRewards& PrizeOf50Gold(Scene& scene, const char* name) {
  SpinnerRewards& prize = scene.CreateEntity(name).AddComponent<SpinnerRewards>();
  prize.Gold = 50;
  return prize;
}

}  // namespace

// The whole string has to match. The list is not emptied by a scene load, so a hit may stem from
// an earlier load in the same test.
bool RecordingAdService::Logged(const std::string& event) const {
  return std::find(events.begin(), events.end(), event) != events.end();
}

void TestChestReveal::SetDataAndShowReward(SpinnerRewards& reward) { shown = reward; }

// Each manager is looked up at the time of the call and skipped if there is none. The panel is
// closed before the score display is refreshed.
void TestChestReveal::Close() {
  if (auto game = GameManager::GetInstance()) game->CloseChestRewardPanel();
  if (auto scoring = ScoringManager::GetInstance()) scoring->UpdateUI();
}

void BuildLevelPlayScene(Scene& scene, const LevelPlaySetup& setup) {
  BuildFlightTestScene(scene);
  // The flight world's stand-in manager would answer the flight model before ours.
  if (Entity* standIn = scene.Find("GameManager")) {
    // The rename frees the name for the manager created below, so a lookup of "GameManager" finds
    // that one.
    standIn->SetName("FlightTestGameManager");
    standIn->SetActive(false);
  }
  Entity& aircraft = *scene.Find("Aircraft");
  aircraft.SetActive(false);  // the level switches it on

  // ---- HUD and panels ----
  Entity& gameEntity = scene.CreateEntity("GameManager");
  auto& game = gameEntity.AddComponent<GameManager>();
  Entity& hud = scene.CreateEntity("HUD");
  game.HudCanvas = &hud.AddComponent<UiGroup>();
  Entity& controls = Child(scene, hud, "Controls");
  game.Controls = &controls;
  game.JoyStick = &Child(scene, controls, "JoyStick");
  game.ButtonControl = &Child(scene, controls, "Buttons");
  game.SpeedText = &TextChild(scene, hud, "Speed");
  game.AltitudeText = &TextChild(scene, hud, "Altitude");
  // No manager field is wired to this label, so its name and its place under HUD are what identify
  // it.
  TextChild(scene, hud, "TimeScale").text = "1x";

  Entity& objectives = scene.CreateEntity("Objectives");
  objectives.SetActive(false);
  objectives.AddComponent<ObjectivePanel>().ObjectiveText = &TextChild(scene, objectives, "Text");
  game.Objectives = &objectives;

  Entity& missionPanel = scene.CreateEntity("MissionPanel");
  missionPanel.SetActive(false);
  auto& mission = missionPanel.AddComponent<MissionObjectiveFreeFly>();
  mission.Title = &TextChild(scene, missionPanel, "Title");
  mission.MissionObjectiveText = &TextChild(scene, missionPanel, "Text");
  game.MissionObjective = &missionPanel;

  game.Dialouges = &scene.CreateEntity("Dialogue");
  game.Dialouges->SetActive(false);
  // The controller sits on an entity of its own because the dialogue box starts inactive; on the
  // box it would be inactive too.
  scene.CreateEntity("DialogueDirector").AddComponent<TestDialogue>();
  game.FadeOutPanel = &scene.CreateEntity("Fade");
  game.FadeOutPanel->SetActive(false);
  game.GamePausePanel = &scene.CreateEntity("Pause");
  game.GamePausePanel->SetActive(false);
  game.m_cameraBrain = &scene.CreateEntity("Camera").AddComponent<CameraBrain>();

  if (setup.rewardPanel) {
    Entity& offer = scene.CreateEntity("RewardOffer");
    offer.SetActive(false);
    offer.AddComponent<CountdownTimer>().timerText = &TextChild(scene, offer, "Timer");
    game.RewardPanel = &offer;
  }
  game.ChestRewardParent = &scene.CreateEntity("ChestParent");
  game.ChestRewardParent->SetActive(false);
  if (setup.chestPanel) {
    // The factory captures nothing, so it stays usable after this function has returned, and each
    // call makes a new panel.
    game.ChestRewardPanelToInstantiate = [](Scene& s) -> Entity& {
      Entity& panel = s.CreateEntity("ChestPanel");
      panel.AddComponent<TestChestReveal>();
      return panel;
    };
  }
  if (setup.prizes) game.prizes.emplace_back(&PrizeOf50Gold(scene, "Prize"));
  game.SoundControllerObj = [](Scene& s) -> Entity& {
    Entity& e = s.CreateEntity("SoundController");
    e.AddComponent<SoundController>();
    return e;
  };

  // ---- Result panel ----
  Entity& result = scene.CreateEntity("Result");
  result.SetActive(false);
  // The scoring manager is kept apart from the result panel, which starts hidden, so that it is
  // active during play.
  Entity& scoringEntity = scene.CreateEntity("Scoring");
  auto& scoring = scoringEntity.AddComponent<ScoringManager>();
  game.ScoringManager = &scoring;
  Entity& background = Child(scene, result, "PanelBG", false);
  scoring.PanelBG = &background.AddComponent<UiImage>();
  // The background starts with the winning picture, so a lost level has to change it.
  scoring.PanelBG->sprite = "ui/result_win.png";
  scoring.LevelWinSprite = "ui/result_win.png";
  scoring.LevelLoseSprite = "ui/result_lose.png";
  for (int i = 0; i < 5; ++i)
    scoring.Stars.emplace_back(&Child(scene, result, "Star" + std::to_string(i), false));
  scoring.BottomButtonsWin = &Child(scene, result, "Win", false);
  scoring.BottomButtonsLose = &Child(scene, result, "Lose", false);
  scoring.m_TimeRewardText = &TextChild(scene, result, "Time");
  scoring.GoldLabel = &Child(scene, result, "GoldLabel", false);
  scoring.XpLabel = &Child(scene, result, "XpLabel", false);
  scoring.WingLabel = &Child(scene, result, "WingLabel", false);
  scoring.m_GoldRewardText = &TextChild(scene, result, "Gold", false);
  scoring.m_XpText = &TextChild(scene, result, "Xp", false);
  scoring.m_WingsText = &TextChild(scene, result, "Wings", false);
  scoring.m_TotalRewardText = &TextChild(scene, result, "Total", false);
  // These entity fields point at the very entities that hold the text components above, so
  // switching one on shows the text written through the other.
  scoring.GoldText = &scoring.m_GoldRewardText->GetEntity();
  scoring.XpText = &scoring.m_XpText->GetEntity();
  scoring.WingText = &scoring.m_WingsText->GetEntity();
  scoring.totalRewardText = &scoring.m_TotalRewardText->GetEntity();
  scoring.DailyMissionReward = &PrizeOf50Gold(scene, "DailyReward");

  // ---- Levels ----
  Entity& levels = scene.CreateEntity("Levels");
  for (int i = 0; i < setup.learnerLevels; ++i) {
    game.LearnerLevels.emplace_back(
        &BuildLevel(scene, levels, "Learner" + std::to_string(i), 0, i, setup, aircraft));
  }
  // The names are in mode order and read with mode - 1: mode 1 takes "PickAndDrop" and mode 5
  // takes "Bonus". A changed order would put a name on another mode's levels.
  const char* careers[] = {"PickAndDrop", "AirDrop", "Rescue", "Racing", "Bonus"};
  for (int mode = 1; mode <= 5; ++mode) {
    for (int i = 0; i < setup.careerLevels; ++i) {
      const std::string name = careers[mode - 1] + std::to_string(i);
      game.LevelListOfMode(mode)->emplace_back(&BuildLevel(scene, levels, name, mode, i, setup, aircraft));
    }
  }
  // Intro, completion cutscenes, onboarding stages and opponent go to learner level 0 alone, so a
  // test that needs them must select that level. The check covers a setup with no learner levels.
  if (!game.LearnerLevels.empty()) {
    Entity& first = *game.LearnerLevels.front();
    auto& level = *first.GetComponent<LevelManager>();
    if (setup.introCutscene) level.Cutscene = &Child(scene, first, "Intro", false);
    for (int i = 0; i < setup.completionCutscenes; ++i) {
      level.LevelCompleteCutscene.emplace_back(&Child(scene, first, "Complete" + std::to_string(i), false));
    }
    for (int i = 0; i < 2; ++i)
      level.Onboardings.emplace_back(&Child(scene, first, "Onboard" + std::to_string(i), false));
    if (setup.opponent) {
      Entity& opponent = BuildTestAircraft(scene, "Opponent");
      opponent.SetTag("Opponent");
      // The opponent is built like the player's aircraft, so its user control is switched off to
      // keep the player's input from steering it. The cart and the entity itself also start off
      // and are switched on when play starts.
      opponent.GetComponent<AeroplaneUserControl4Axis>()->SetEnabled(false);
      opponent.GetTransform().localPosition = {600.0f, 150.0f, 700.0f};
      opponent.AddComponent<AudioSource>().playOnCreate = false;
      opponent.AddComponent<DollyCart>().SetEnabled(false);
      opponent.SetActive(false);
      level.OtherAirPlanes.emplace_back(&opponent);
    }
  }
  for (int i = 0; i < setup.freeLevels; ++i) {
    Entity& root = Child(scene, levels, "Free" + std::to_string(i), false);
    auto& freeFlight = root.AddComponent<FreeFlyingLevelManager>();
    Entity& spawn = Child(scene, root, "Spawn");
    spawn.GetTransform().localPosition = {0.0f, 2.0f, -250.0f};
    freeFlight.freeFlyingSpawnPoint = &spawn;
    // The number is captured by value because the factory runs long after the loop variable is
    // gone. It also names the aircraft, as in "FreeAircraft3".
    for (int number : {3, 5}) {
      freeFlight.Airplanes.push_back({number, [number](Scene& s) -> Entity& {
                                        return BuildTestAircraft(s, "FreeAircraft" + std::to_string(number));
                                      }});
    }
    freeFlight.MissionsCheckpointsPrefab = MissionPoints;
    game.FreeLevels.emplace_back(&root);
  }
}

// The setup is copied into the scene builder, so a reload builds the same scene again. The fixed
// seed makes the random choices repeat from run to run.
LevelPlayWorld::LevelPlayWorld(LevelPlaySetup setup) : flight_([](Scene&) {}) {
  SeedGameplayRandom(7);
  SceneManager& scenes = GetRuntime().Scenes();
  scenes.Register("GamePlay", [setup](Scene& scene) { BuildLevelPlayScene(scene, setup); });
  scenes.Register("MainMenu", [](Scene& scene) { scene.CreateEntity("MainMenu"); });
  // The listener holds its own shares of the two counters. Members are destroyed in reverse order,
  // so the runtime inside flight_ outlives loads_ and lastLoaded_, and a plain pointer to them
  // could dangle.
  scenes.AddLoadedListener([loads = loads_, last = lastLoaded_](Scene& scene) {
    ++*loads;
    *last = scene.Name();
  });
  Entity& ads = scenes.PersistentScene().CreateEntity("AdService");
  ads_ = &ads.AddComponent<RecordingAdService>();
}

// A second call destroys nothing, as the pointer is already null. Ads() must not be used after
// this, because it dereferences that pointer.
void LevelPlayWorld::RemoveAds() {
  if (ads_) GetRuntime().Destroy(ads_->GetEntity());
  ads_ = nullptr;
  World().StepFrames(1);
}

void LevelPlayWorld::StartGamePlay() { GetRuntime().Scenes().LoadNow("GamePlay"); }

GameManager& LevelPlayWorld::Game() {
  auto* game = GetRuntime().FindFirst<GameManager>();
  assert(game && "no game manager in the scene");
  return *game;
}

// This relies on one level being active at a time; with several, the first one found would be
// returned.
LevelManager& LevelPlayWorld::Level() {
  auto* level = GetRuntime().FindFirst<LevelManager>();
  assert(level && "no level is being flown");
  return *level;
}

ScoringManager& LevelPlayWorld::Scoring() {
  auto* scoring = GetRuntime().FindFirst<ScoringManager>();
  assert(scoring && "no scoring manager in the scene");
  return *scoring;
}

Entity& LevelPlayWorld::Find(std::string_view path) {
  Entity* e = GetRuntime().Scenes().ActiveScene()->Find(path);
  assert(e && "the level-play world has no such entity");
  return *e;
}

// A missing entity counts as inactive, so a misspelt path also gives false. A parent that is off
// has the same effect: "Result/Lose" is active just when both Result and Lose are on.
bool LevelPlayWorld::Active(std::string_view path) {
  Entity* e = GetRuntime().Scenes().ActiveScene()->Find(path);
  return e && e->ActiveInTree();
}

const std::string& LevelPlayWorld::TextOf(std::string_view path) {
  return Find(path).GetComponent<Text>()->text;
}

// The count is taken on entry, so a load that has already happened does not satisfy the wait, even
// under the right name. If another scene loads first, the count rises but the name differs, and
// the wait goes on.
bool LevelPlayWorld::RunUntilLoaded(const std::string& name, double maxRealSeconds) {
  const int before = *loads_;
  return World().RunUntil([&] { return *loads_ > before && *lastLoaded_ == name; }, maxRealSeconds);
}

}  // namespace sky::test
