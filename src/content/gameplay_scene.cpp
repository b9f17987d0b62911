/*
 * Assembles the playable scene in one pass: world, cameras, HUD and panels, then the manager
 * entity with its scoring and records, the levels, and last the button wiring. The builders return
 * structs of pointers to what they made, and the later steps join these together, so the order of
 * calls matters. Buttons reach the game through small listeners that hold Refs and test them when
 * pressed. Missing data is logged or skipped where it can be, so the scene still comes up with
 * fewer parts.
 */
#include "content/gameplay_scene.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <optional>

#include "content/aircraft_hud_link.h"
#include "content/hud.h"
#include "content/hud_behaviours.h"
#include "content/hud_guidance.h"
#include "content/level_builder.h"
#include "content/level_file.h"
#include "content/menu_confetti.h"
#include "content/menu_sounds.h"
#include "content/records_ui.h"
#include "content/reward_data.h"
#include "content/reward_panels.h"
#include "content/story_builder.h"
#include "content/story_hud.h"
#include "content/world_builder.h"
#include "flight/auto_landing_region.h"
#include "flight/button_controller.h"
#include "fx/fade_out.h"
#include "gameplay/clock.h"
#include "gameplay/countdown_timer.h"
#include "gameplay/game_manager.h"
#include "gameplay/mission_objective_free_fly.h"
#include "gameplay/objective_panel.h"
#include "gameplay/scoring_manager.h"
#include "platform/app/asset_paths.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/input_system.h"
#include "platform/input/virtual_axes.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "records/flight_records.h"

namespace sky {
namespace {

constexpr float kApproachSpeed =
    0.45f;  // the "Speed" axis of an automatic landing when the aircraft has no setting

// The flight stick's answer to keys and gamepad, read once.
const StickResponse& SharedStickResponse() {
  // The static is set on the first call and kept for the run. A failed load is kept as well, so
  // the file is not tried again and the error is logged once.
  static const StickResponse response = [] {
    try {
      return StickResponse::Load(AssetPaths::Resolve("data/controls.json"));
    } catch (const std::exception& error) {
      spdlog::error("controls: {}; the stick keeps its built-in response", error.what());
      return StickResponse{};
    }
  }();
  return response;
}

// A null button is passed over, so a panel may leave one out without a test at the call.
void On(Button* button, std::function<void()> action) {
  if (button) button->AddListener(std::move(action));
}

CameraBrain& BuildCameras(Scene& scene, const BuiltWorld& world) {
  Entity& output = scene.CreateEntity("Main Camera");
  auto& camera = output.AddComponent<Camera>();
  // The overview rig's lens below has a far plane of its own and is given the same 9000 m, so
  // distant terrain is not cut off at a different range.
  camera.farClip = 9000.0f;
  auto& brain = output.AddComponent<CameraBrain>();
  brain.defaultBlend = {CameraBlendDefinition::Style::Cut, 2.0f};
  // What shows before an aircraft's camera comes on: the main airfield from the south-east.
  Entity& overview = scene.CreateEntity("OverviewCamera");
  // With x east and z north this is 900 m east and 1500 m south of the map's centre, about 1.8 km
  // away and so well within the far plane.
  overview.GetTransform().localPosition = {900.0f, 260.0f, -1500.0f};
  auto& rig = overview.AddComponent<VirtualCamera>();
  rig.priority = 0;
  rig.lens.farClip = 9000.0f;
  // Looked up with find because the map is empty when the world could not be built; the camera
  // then keeps its default direction.
  auto it = world.runways.find("09/27");
  if (it != world.runways.end()) rig.lookAt = it->second.strip;
  return brain;
}

void BindControls(const HudControls& hud, GameManager& game) {
  // The listeners capture this Ref by value instead of the reference parameter, so a press after
  // the manager has gone does nothing.
  Ref<GameManager> gm = &game;
  Ref<Text> label = hud.timeScaleLabel;
  On(hud.pause, [gm] {
    if (gm) gm->GamePaused();
  });
  On(hud.timeScale, [gm, label] {
    if (gm) gm->ChangeTimeScale(label.Get());
  });
  On(hud.camera, [gm] {
    if (gm) gm->ChangeCamera();
  });
  On(hud.mute, [gm] {
    if (gm) gm->ChangeMutePlanesAudio();
  });
  On(hud.layout, [gm] {
    if (gm) gm->ChangeControls();
  });
  Ref<ButtonController> buttons = hud.buttons;
  On(hud.cameraStyle, [buttons] {
    if (buttons) buttons->changeCameraStyle();
  });
  // The looks are given functions, not values: they read the current state when asked, so a change
  // made by a key or by other code shows on the button as well.
  hud.layoutLook->isOn = [gm] { return gm && gm->isJoystickOrButton != 0; };
  hud.muteLook->isOn = [gm] { return gm && !gm->MutePlanesAudio; };  // the button says whether sound plays
  hud.cameraStyleLook->isOn = [buttons] { return buttons && buttons->cameraStyle; };
  On(hud.autoLanding, [buttons] {
    if (!buttons) return;
    // The landing is started first and the speed set afterwards, so the approach speed is the last
    // value this press writes to the axis.
    buttons->AutoLanding();
    // The approach is flown at approach speed: at full power the wheels meet the runway too hard,
    // or the aircraft floats past the landing zone.
    float speed = kApproachSpeed;
    // The constant stands unless the controller has an aircraft and that aircraft carries an
    // AircraftHudLink, whose own setting then replaces it.
    if (AeroplaneController* plane = buttons->aeroplaneController.Get()) {
      if (auto* link = plane->GetEntity().GetComponent<AircraftHudLink>()) speed = link->ApproachSpeedAxis();
    }
    if (auto* axes = Runtime::Current()->Service<VirtualAxes>()) axes->SetAxis("Speed", speed);
  });
}

void BindPanels(const HudPanels& panels, GameManager& game, ScoringManager& scoring) {
  Ref<GameManager> gm = &game;
  // The component is added here, not by the panel builder, which makes it findable by type: the
  // demo director finds it that way and calls the same ContinueButton as the button below.
  auto& objective = panels.objective->AddComponent<ObjectivePanel>();
  objective.ObjectiveText = panels.objectiveText;
  Ref<ObjectivePanel> objectiveRef = &objective;
  On(panels.objectiveContinue, [objectiveRef] {
    if (objectiveRef) objectiveRef->ContinueButton();
  });

  auto& mission = panels.mission->AddComponent<MissionObjectiveFreeFly>();
  mission.Title = panels.missionTitle;
  mission.MissionObjectiveText = panels.missionText;
  On(panels.missionStart, [gm] {
    if (gm) gm->FreeFlyStartMission();
  });

  On(panels.resume, [gm] {
    if (gm) gm->GameResume();
  });
  On(panels.pauseRestart, [gm] {
    if (gm) gm->Restart();
  });
  On(panels.pauseHome, [gm] {
    if (gm) gm->ReturnToMainMenu();
  });

  auto& countdown = panels.reward->AddComponent<CountdownTimer>();
  countdown.timerText = panels.rewardTimer;
  Ref<CountdownTimer> countdownRef = &countdown;
  // Two Refs are captured because the countdown and the game are separate objects; each is tested
  // by itself, so the refusal still reaches the game if the countdown has gone.
  On(panels.rewardDecline, [countdownRef, gm] {
    // Stopping the count keeps the ad from being asked for after the player said no.
    if (countdownRef) countdownRef->StopTimer();
    if (gm) gm->NoThanks();
  });

  scoring.PanelBG = panels.resultBackground;
  scoring.m_TimeRewardText = panels.timeText;
  scoring.m_GoldRewardText = panels.goldText;
  scoring.m_XpText = panels.xpText;
  scoring.m_WingsText = panels.wingsText;
  scoring.m_TotalRewardText = panels.totalText;
  // The order of the stars is kept: the confetti set up in BuildGameplayScene takes the last entry
  // of the same list as its final star.
  for (Entity* star : panels.stars) scoring.Stars.emplace_back(star);
  scoring.BottomButtonsWin = panels.winButtons;
  scoring.BottomButtonsLose = panels.loseButtons;
  scoring.GoldLabel = panels.goldLabel;
  // The reward texts are handed over twice, above as Text components for their wording and here as
  // entities, so the text object itself can be handled as a whole.
  scoring.GoldText = &panels.goldText->GetEntity();
  scoring.XpLabel = panels.xpLabel;
  scoring.XpText = &panels.xpText->GetEntity();
  scoring.WingLabel = panels.wingLabel;
  scoring.WingText = &panels.wingsText->GetEntity();
  scoring.totalRewardText = &panels.totalText->GetEntity();
  auto& resultTitle = panels.result->AddComponent<ResultTitle>();
  resultTitle.title = panels.resultTitle;
  resultTitle.reason = panels.resultReason;

  On(panels.next, [gm] {
    if (gm) gm->NextLevel();
  });
  On(panels.winRestart, [gm] {
    if (gm) gm->Restart();
  });
  On(panels.winHome, [gm] {
    if (gm) gm->ReturnToMainMenu();
  });
  On(panels.doubleReward, [gm] {
    if (gm) gm->ShowDoubleRewardRewardedAd();
  });
  On(panels.revive, [gm] {
    if (gm) gm->Revive();
  });
  On(panels.loseRestart, [gm] {
    if (gm) gm->Restart();
  });
  On(panels.loseHome, [gm] {
    if (gm) gm->ReturnToMainMenu();
  });
  On(panels.skip, [gm] {
    if (gm) gm->ShowSkipLevelRewardedAd();
  });
  On(panels.dialogueNext, [gm] {
    if (gm) gm->ShowNextDialog();
  });
  On(panels.dialogueSkip, [gm] {
    if (gm) gm->SkipDialogues();
  });

  // Relies on the fade panel having a child named "Black" with a UiImage; renaming that child in
  // the panel builder means changing it here too.
  panels.fade->AddComponent<FadeOut>().image = panels.fade->FindChild("Black")->GetComponent<UiImage>();
}

// Ties named actions to the buttons they stand for, so a key goes through the same listeners as a
// click and needs no game logic of its own.
void AddShortcuts(Scene& scene, const HudControls& hud, const HudPanels& panels) {
  auto& keys = scene.CreateEntity("HudShortcuts").AddComponent<HudShortcuts>();
  auto refs = [](std::initializer_list<Button*> buttons) {
    std::vector<Ref<Button>> out;
    for (Button* b : buttons) out.emplace_back(b);
    return out;
  };
  // Confirm: the main button of whichever panel is up.
  const auto confirm = refs({panels.resume, panels.objectiveContinue, panels.missionStart, panels.next,
                             panels.revive, panels.dialogueNext});
  // One action may list several buttons, since they belong to different states of the screen:
  // "pause" covers both resume and pause, and "restart" covers the pause, win and lose panels.
  keys.shortcuts = {
      {"pause", refs({panels.resume, hud.pause})},
      {"confirm", confirm},
      {"decline", refs({panels.rewardDecline, panels.dialogueSkip, panels.winHome, panels.loseHome})},
      {"restart", refs({panels.pauseRestart, panels.winRestart, panels.loseRestart})},
      {"camera", refs({hud.camera})},
      {"camera_follow", refs({hud.cameraStyle})},
      {"time_scale", refs({hud.timeScale})},
      {"mute", refs({hud.mute})},
      {"layout", refs({hud.layout})},
      {"auto_landing", refs({hud.autoLanding})},
  };
  // The keys of the device bindings (platform/input) that hold these buttons' axes.
  keys.hints = {
      {"boost", &hud.boost->GetEntity()},
      {"air_brakes", &hud.airBrakes->GetEntity()},
      {"rocket", &hud.rocket->GetEntity()},
  };
}

}  // namespace

void BuildGameplayScene(Scene& scene) {
  BuiltWorld world;
  try {
    // The assignment happens only if the build returns, so after an exception world is still the
    // empty value and the later steps can go on with it.
    world = BuildWorld(scene);
  } catch (const std::exception& error) {
    // A world that cannot be read leaves an empty sky to fly in, with the reason in the log.
    spdlog::error("gameplay: the world cannot be built: {}", error.what());
  }
  CameraBrain& brain = BuildCameras(scene, world);
  // The input bindings and the on-screen controls built next share one response, so keys, gamepad
  // and stick answer alike. Without an input service the scene is still built.
  if (auto* input = scene.GetRuntime().Service<InputSystem>())
    input->Bindings().response = SharedStickResponse();
  HudControls hud = BuildHudControls(scene, SharedStickResponse());
  HudPanels panels = BuildHudPanels(scene);
  AddShortcuts(scene, hud, panels);
  BuildOnboardingHints(scene, hud);
  hud.canvas->AddComponent<OpenThrottle>();
  BuildConfetti(scene, &brain.GetEntity());
  // Guarded because back() on an empty vector is undefined behaviour.
  if (!panels.stars.empty()) panels.result->AddComponent<FiveStarConfetti>().lastStar = panels.stars.back();
  // The controls are shown only when play starts; the clock counts from now all the same.
  hud.controls->FindChild("Clock")->AddComponent<Clock>().sceneLoadedAt =
      scene.GetRuntime().GetTime().GameTime();
  // These are the turn-back triggers, not the walls: they lie further in, so an aircraft flying
  // outwards meets them first.
  hud.guidance->mapEdge = WorldAssets::Shared().world.mapEdge.turnBack;

  // Every runway's landing region shows the one automatic-landing button.
  for (AutoLandingRegion* region : scene.GetRuntime().FindAll<AutoLandingRegion>(true)) {
    // Needs the HUD to exist already, and reaches just the regions present at this point; one
    // created later would have to be given the button itself.
    region->AutoLandingButton = &hud.autoLanding->GetEntity();
  }

  Entity& manager = scene.CreateEntity("GameManager");
  auto& scoring = manager.AddComponent<ScoringManager>();
  AddAchievementBoard(scene, 60, ToastPlace::Top);
  auto& records = manager.AddComponent<FlightRecords>();
  records.bestText = panels.bestText;
  records.buildGhost = BuildGhostAircraft;
  Ref<FlightReplay> replay = AddFlightReplay(scene, manager, 55, *panels.result);
  for (Button* watch : {panels.winWatch, panels.loseWatch}) {
    // The win and the lose panel each have a watch button, and both open the same replay.
    On(watch, [replay] {
      if (replay) replay->Open();
    });
  }
  // The links point at the local world, so they are good only during this function; a level must
  // copy what it needs later and not keep the pointer.
  LevelLinks links{.world = &world, .countdownText = hud.countdownText};
  GameManager& game = manager.AddComponent<GameManager>();
  // With no level file the lists stay empty, but the manager, HUD and panels are still wired up.
  if (const LevelFile* levels = SharedLevelFile()) {
    for (int mode = 0; mode < LevelCatalog::kModeCount; ++mode) {
      const std::vector<LevelDetails>& entries = levels->catalog.Levels(mode);
      for (std::size_t i = 0; i < entries.size(); ++i) {
        const LevelLayout* layout = levels->layouts.Find(mode, static_cast<int>(i));
        // A catalogue entry without a layout builds nothing and adds nothing to the mode's list.
        if (!layout) continue;
        Entity& level = BuildLevel(scene, entries[i], *layout, links);
        // The story is looked up by the same mode and catalogue index as the layout; a level
        // without one is still added to the list below.
        if (const LevelStory* story = StoryData::Shared().Find(mode, static_cast<int>(i))) {
          AddLevelStory(scene, level, *story, StoryData::Shared());
        }
        game.LevelListOfMode(mode)->emplace_back(&level);
      }
    }
    int number = 1;
    for (const FreeFlightLayout& map : levels->layouts.freeFlight) {
      // The old value is passed before the increment, so the maps are numbered from 1: the first
      // gets 1, the second 2.
      game.FreeLevels.emplace_back(&BuildFreeFlightMap(scene, map, number++, links));
    }
  }

  game.m_cameraBrain = &brain;
  // A function is stored, not an entity: the sound controller is made when this is called, in the
  // scene it is called with.
  game.SoundControllerObj = [](Scene& s) -> Entity& {
    SoundController& sound = AddSoundController(s);
    // Clips are shared only while something holds them: keep them decoded from one flight to the
    // next instead of decoding the music again on every restart.
    static std::vector<AudioClipPtr> kept;
    // The first call that finds clips copies the shared pointers of the three lists, and later
    // calls see a filled vector and skip this. Being static, it outlives the scene, which is what
    // keeps the clips loaded.
    if (kept.empty()) {
      for (const auto* list : {&sound.backgroundMusicClips, &sound.soundEffectClips, &sound.PilotSounds}) {
        kept.insert(kept.end(), list->begin(), list->end());
      }
    }
    return sound.GetEntity();
  };
  game.GamePausePanel = panels.pause;
  game.ScoringManager = &scoring;
  game.AltitudeText = hud.altitudeText;
  game.SpeedText = hud.speedText;
  game.Controls = hud.controls;
  game.Objectives = panels.objective;
  game.MissionObjective = panels.mission;
  game.Dialouges = panels.dialogue;
  game.HudCanvas = hud.group;
  game.JoyStick = hud.joystick;
  game.ButtonControl = hud.buttonControl;
  game.FadeOutPanel = panels.fade;
  game.RewardPanel = panels.reward;
  game.ChestRewardParent = panels.chestParent;
  game.ChestRewardPanelToInstantiate = ChestRevealPrefab();
  Entity& prizes = scene.CreateEntity("Prizes");
  // The prizes are built under one holder entity and listed in the order of the reward data.
  for (const BundleRecord& prize : GameRewardData().levelCompletePrizes)
    game.prizes.emplace_back(&AddBundle(prizes, prize));
  // Kept out of the prizes list, so a choice made from that list cannot land on the daily
  // mission's reward.
  scoring.DailyMissionReward = AddBundle(prizes, GameRewardData().dailyMissionReward);
  // Wiring comes last because the listeners take Refs to the finished manager, and BindPanels also
  // fills in the scoring manager's texts, stars and buttons.
  BindControls(hud, game);
  BindPanels(panels, game, scoring);
}

}  // namespace sky
