/*
 * Builds the main menu scene and supplies two components that run beside MainMenuManager.
 * BuildMainMenuScene loads the data, builds the 3D garage, creates the manager and then fills its
 * fields with panels and garage objects; the manager comes before the panels because many of their
 * builders take a reference to it. At run time both components look at the end of the manager's
 * panelStack, the screen on top: one picks what the back key does, the other which 3D objects are
 * on. Data that fails to load is logged and left empty, and building goes on.
 */
#include "content/main_menu_scene.h"

#include <spdlog/spdlog.h>

#include <map>

#include "camera/rg_rotate_around.h"
#include "camera/rotate_around_camera.h"
#include "camera/slide_panel.h"
#include "content/aircraft_display.h"
#include "content/level_file.h"
#include "content/menu_confetti.h"
#include "content/menu_data.h"
#include "content/menu_garage.h"
#include "content/menu_hangar.h"
#include "content/menu_profile.h"
#include "content/menu_screens.h"
#include "content/menu_settings.h"
#include "content/menu_sounds.h"
#include "content/records_ui.h"
#include "content/reward_panels.h"
#include "core/game_constants.h"
#include "menu/main_menu_manager.h"
#include "platform/app/asset_paths.h"
#include "platform/app/open_url.h"
#include "platform/input/input_system.h"
#include "platform/scene/runtime.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_system.h"
#include "rewards/fortune_wheel.h"

namespace sky {
namespace {

// Escape goes back one panel, as the top bar's back button does (not while typing a name).
class MenuBackKey : public Component {
public:
  Ref<MainMenuManager> menu;

  void OnFrame() override {
    const auto* input = GetRuntime().Service<InputSystem>();
    if (!input || !input->ActionPressed("back") || !menu) return;
    if (auto* ui = GetRuntime().Service<UiSystem>(); ui && ui->FocusedInput()) return;
    // The hangar handles its own way back, so the press goes there and not to BackBtnPressed.
    // Without an AirplaneSelection on the panel, the general step at the end still applies.
    if (!menu->panelStack.empty() && menu->panelStack.back() == menu->PlaneSelectionPanel) {
      if (auto* hangar = menu->PlaneSelectionPanel->GetComponent<AirplaneSelection>()) {
        hangar->BackButtonPress();
        return;
      }
    }
    // The wheel is left as its close button leaves it: never in mid-spin, and switched off.
    if (!menu->panelStack.empty() && menu->panelStack.back() == menu->SpinnerPanel) {
      // Returning here swallows the press during a spin; falling through would let BackBtnPressed
      // close the panel.
      if (auto* wheel = menu->SpinnerPanel->GetComponent<FortuneWheel>(); wheel && wheel->spinning) return;
      menu->SpinnerBackPressed();
      return;
    }
    menu->BackBtnPressed();
  }
};

// The pilot's current aircraft stands on the display stand behind the title screen, under the
// slowly circling orbit camera. The hangar and the loading screen put their own models on the
// same stand, so this one leaves while either of them is on top and comes back after. Behind the
// other screens, which cover the whole window, the 3D set is switched off rather than drawn unseen.
class TitleAircraft : public Component {
public:
  Ref<MainMenuManager> menu;
  // Supplies the aircraft list that Show searches.
  Ref<AirplaneSelection> hangar;
  Ref<Entity> titleCamera;  // the title screen's own orbit, on while the title is up

  // Works out the wanted state afresh each frame, so it does not matter which code changed the
  // stack. With the hangar on top, `title` is false and `standSeen` true: the garage stays on, the
  // title camera goes off and this component's model is removed.
  void OnFrame() override {
    if (!menu || menu->panelStack.empty()) return;
    const Ref<Entity>& top = menu->panelStack.back();
    if (top == menu->LoadingPanel) {
      DropModel();  // the loading screen sets up the stand and its camera itself
      return;
    }
    // The fake loading screen is an overlay beside the stack that covers the title too.
    const UiLayer* fake = menu->FakeLoading ? menu->FakeLoading->GetComponent<UiLayer>() : nullptr;
    const bool fakeLoading = fake && fake->Enabled() && menu->FakeLoading->ActiveInTree();
    // The quit panel counts as the title, so the aircraft and its orbit stay in place while that
    // panel is up.
    const bool title = !fakeLoading && (top == menu->MainmenuPanel || top == menu->QuitPanel);
    const bool standSeen = title || top == menu->PlaneSelectionPanel;
    // The comparison limits SetActive to frames where the state really changes.
    if (menu->Garage && menu->Garage->ActiveSelf() != standSeen) menu->Garage->SetActive(standSeen);
    if (titleCamera && titleCamera->ActiveSelf() != title) titleCamera->SetActive(title);
    if (!title) {
      DropModel();
    } else if (!model_) {
      // Reached only while the title is up without a model. If Show finds nothing to spawn, model_
      // stays empty and the attempt is repeated next frame.
      if (menu->AirplaneSelectionCamera) menu->AirplaneSelectionCamera->SetActive(true);
      Show();
    }
  }

private:
  // Clearing the reference after Destroy is what makes OnFrame spawn a new model when the title
  // returns, so a newly selected aircraft is picked up then.
  void DropModel() {
    if (model_) GetRuntime().Destroy(*model_);
    model_.Reset();
  }

  // Spawns the first entry that has both the selected number and a display model. A matching entry
  // without a model is passed over, and with no match model_ remains empty.
  void Show() {
    if (!hangar || !menu->AirplaneSpawnPoint) return;
    const int selected = GameConstants::GetAirPlaneSelected();
    for (const Airplane& entry : hangar->AiplanesList) {
      if (entry.AirplaneNumber != selected || !entry.AirplaneIdleModel) continue;
      const Transform& at = menu->AirplaneSpawnPoint->GetTransform();
      model_ = GetRuntime().Spawn(entry.AirplaneIdleModel, at.Position(), at.Rotation());
      if (menu->AirplaneSelectionCamera) {
        if (auto* orbit = menu->AirplaneSelectionCamera->GetComponent<RotateAroundCamera>()) {
          // Each aircraft has its own viewing distance, so the orbit is adjusted to the entry just
          // spawned.
          orbit->SmoothDistanceTransition(entry.Distance);
        }
      }
      return;
    }
  }

  // Set only while this component has a model on the stand; OnFrame uses it to avoid spawning a
  // second one.
  Ref<Entity> model_;
};

// Runs one loader and turns a std::exception into a log line and an empty value of the loader's
// return type, such as an empty vector for the hangar. One bad file therefore costs its own part
// of the menu and not the whole scene.
template <typename Load>
auto LoadOrLog(const char* what, Load load) -> decltype(load()) {
  try {
    return load();
  } catch (const std::exception& error) {
    spdlog::error("the main menu is built without its {}: {}", what, error.what());
    return {};
  }
}

struct MenuData {
  data::AircraftModelSet models;
  std::vector<AirplaneRecord> airplanes;
  MenuLinks links;
  std::vector<LevelDetails> learnerLevels;
  std::vector<std::string> areas;
};

// The order matters for the first two loads: LoadAirplanes is given the models, which are an empty
// set if their own file failed.
MenuData LoadMenuData() {
  MenuData loaded;
  loaded.models = LoadOrLog("aircraft models", [] {
    return data::LoadAircraftModels(AssetPaths::Resolve("data/aircraft_models.json"));
  });
  loaded.airplanes = LoadOrLog(
      "hangar", [&] { return LoadAirplanes(AssetPaths::Resolve("data/airplanes.json"), &loaded.models); });
  loaded.links = LoadOrLog("links", [] { return LoadLinks(AssetPaths::Resolve("data/links.json")); });
  // Mode 0 is the learner mode. Its records are copied out of the shared file; when that is null,
  // the list stays empty.
  if (const LevelFile* levels = SharedLevelFile()) loaded.learnerLevels = levels->catalog.Levels(0);
  loaded.areas = LoadOrLog("free-flight airfields",
                           [] { return LoadFreeFlightAreas(AssetPaths::Resolve("data/world.json")); });
  return loaded;
}

}  // namespace

void BuildMainMenuScene(Scene& scene) {
  MenuData loaded = LoadMenuData();
  AddSoundController(scene);
  MenuGarage garage = BuildMenuGarage(scene);
  BuildConfetti(scene, garage.mainCamera);

  Entity& managerEntity = scene.CreateEntity("MainMenuManager");
  MainMenuManager& menu = managerEntity.AddComponent<MainMenuManager>();
  // Callbacks keep this Ref and test it before use, where a plain C++ reference could not show
  // that the manager is gone.
  Ref<MainMenuManager> ref(menu);

  // Display models by id, shared by the hangar and the learner levels' menu aircraft.
  auto models = std::make_shared<std::map<std::string, Prefab>>();
  for (const data::AircraftModel& model : loaded.models.models)
    (*models)[model.id] = DisplayAircraftPrefab(model);
  // The lambda shares ownership of the map, which therefore outlives this function. An id without
  // a model gives an empty Prefab, which TitleAircraft::Show skips.
  menu.menuAirplaneModels = [models](const std::string& id) -> Prefab {
    auto found = models->find(id);
    return found == models->end() ? Prefab{} : found->second;
  };
  std::vector<Airplane> airplanes;
  // Has to come after menuAirplaneModels is assigned, since each record's display model is fetched
  // through it.
  for (const AirplaneRecord& record : loaded.airplanes) {
    airplanes.push_back(Airplane{.AirplaneNumber = record.number,
                                 .AirplaneName = record.name,
                                 .AirplaneIdleModel = menu.menuAirplaneModels(record.model),
                                 .AirplaneGamePlay = record.gameplayModel,
                                 .Price = record.price,
                                 .speed = record.speed,
                                 .MaxAltitude = record.maxAltitude,
                                 .handling = record.handling,
                                 .Distance = record.distance});
  }

  Button* dailyMission = nullptr;
  menu.MainmenuPanel = BuildTitlePanel(scene, ref);
  // Also hands back the daily mission button through its last argument, so menu.DailyMission can
  // be set only after this call.
  menu.ModeSelectionPanel = BuildModeSelectionPanel(scene, ref, dailyMission);
  menu.DailyMission = dailyMission;
  LevelListPanel levels = BuildLevelListPanel(scene, ref);
  menu.LevelSelectionPanel = levels.panel;
  menu.FreeFlyingLevelSelectionPanel = BuildFreeFlightPanel(scene, ref, loaded.areas);
  AirplaneSelection& hangar = BuildHangarPanel(
      scene,
      {.airplanes = airplanes, .spawnPoint = garage.spawnPoint, .orbitCamera = garage.selectionCamera});
  menu.PlaneSelectionPanel = hangar.GetEntity();
  menu.SetProfilePanel =
      BuildProfileEditor(scene, {.name = "SetProfilePanel", .sortOrder = menu_layers::kDialogs}).panel;
  menu.QuitPanel = BuildQuitPanel(scene, ref);
  menu.LoadingPanel = BuildLoadingPanel(scene);
  menu.FakeLoading = BuildFakeLoadingOverlay(scene);
  menu.ChestRewardParent = BuildChestRewardParent(scene);
  menu.ChestRewardPanelToInstantiate = ChestRevealPrefab();
  menu.DailyRewardPanel = BuildDailyRewardPanel(scene, ref).panel;
  menu.SpinnerPanel = BuildSpinnerPanel(scene, ref);
  menu.FlightToGloryPanel = BuildFlightToGloryPanel(scene, ref);
  // Dereferences MainmenuPanel, so the title panel must already be built.
  BuildRewardShortcuts(*menu.MainmenuPanel, ref);
  menu.ComingSoonPanel = BuildComingSoonBanner(scene);

  menu.Garage = garage.garage;
  menu.MovementCamera = garage.movementCamera;
  menu.AirplaneSelectionCamera = garage.selectionCamera;
  menu.AirplaneSpawnPoint = garage.spawnPoint;
  menu.LearnerLevels = loaded.learnerLevels;
  menu.LevelTileTemplate = LevelTilePrefab();
  // The tiles entity is used twice: as a whole here, and through its UiRect as contentPanel below.
  menu.LearnerLevelLevelSelectionScrollbar = levels.tiles;
  menu.scrollRect = levels.scroll;
  menu.contentPanel = levels.tiles->GetComponent<UiRect>();
  menu.Shiny = ShinyTileMaterial();
  menu.links = loaded.links;
  menu.openUrl = [](const std::string& url) { return OpenUrl(url); };

  AddAchievementBoard(scene, menu_layers::kBanner + 5, ToastPlace::TopRight);
  // This panel has no field in the manager; the side bar listener below captures it and passes it
  // to OpenPanel.
  Ref<Entity> achievements = BuildAchievementsPanel(scene, menu_layers::kPanels, [ref] {
    if (ref) ref->BackBtnPressed();
  });
  // The button is found by its path, so the title panel has to exist by now. If an entity on that
  // path is renamed, the link is skipped without a message and the panel cannot be opened from
  // there.
  if (Entity* side = scene.Find("MainmenuPanel/SideBar/Achievements")) {
    side->GetComponent<Button>()->AddListener([ref, achievements] {
      if (ref) ref->OpenPanel(achievements);
    });
  }

  const SettingsPanels settings = BuildSettingsPanels(scene, ref);
  OpenSettingsFromTopBars(scene, ref, settings.settings);

  managerEntity.AddComponent<MenuBackKey>().menu = ref;
  TitleAircraft& title = managerEntity.AddComponent<TitleAircraft>();
  title.menu = ref;
  title.hangar = hangar;
  title.titleCamera = garage.titleCamera;
  // The garage's camera is built before the title panel, so the two can be joined only here.
  // Without a DragArea the camera's slidePanel is left as it was.
  if (Entity* drag = scene.Find("MainmenuPanel/DragArea")) {
    garage.titleCamera->GetComponent<RG_RotateAround>()->slidePanel = drag->GetComponent<SlidePanel>();
  }
}

}  // namespace sky
