#include "content/showcase_scene.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "content/aircraft_builder.h"
#include "content/hud.h"
#include "content/main_menu_scene.h"
#include "content/menu_data.h"
#include "content/world_builder.h"
#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "gameplay/clock.h"
#include "menu/airplane_selection.h"
#include "menu/main_menu_manager.h"
#include "platform/app/asset_paths.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/dolly_cart.h"
#include "platform/camera/dolly_track.h"
#include "platform/input/virtual_axes.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_manager.h"
#include "platform/tasks/task.h"

namespace sky {
namespace {

constexpr const char* kPlayerModel = "breeze";  // the aircraft every new player owns
constexpr float kCruiseSpeed = 45.0f;           // metres per second of the flying views
constexpr float kTownHeight = 150.0f;           // above the town square
constexpr float kTownRunIn = 380.0f;            // metres short of the square's centre, heading for it
constexpr float kSeaHeight = 120.0f;            // above the water
constexpr float kLowHeight = 40.0f;             // the close views: over the roofs, over the waves
constexpr float kBeachRunIn = 320.0f;           // metres out to sea from the beach, heading for it
constexpr float kFarClip = 9000.0f;

// Opponents around the player over the town: (right, up, ahead) metres in the player's frame,
// model, boosting.
struct OpponentSlot {
  glm::vec3 offset;
  const char* model;
  bool boost;
};
constexpr OpponentSlot kOpponents[] = {
    {{-28.0f, 6.0f, 55.0f}, "arrowhead", true},
    {{32.0f, -3.0f, 85.0f}, "twinblade", false},
    {{6.0f, 14.0f, 135.0f}, "corkscrew", true},
    {{-45.0f, 18.0f, 190.0f}, "packhorse", false},
};

glm::vec3 ForwardOf(float headingDegrees) { return data::HeadingDirection(headingDegrees); }
glm::vec3 RightOf(float headingDegrees) { return data::HeadingDirection(headingDegrees + 90.0f); }

// Starts the flight once every body exists, and writes the HUD's read-outs as a level would.
class ShowcaseDirector : public Component {
public:
  Ref<Entity> aircraft;
  ShowcasePose pose;
  Ref<Text> speedText;
  Ref<Text> altitudeText;
  bool cockpit = false;  // seen from the cockpit camera instead of the chase camera

  void OnStart() override {
    if (auto* axes = GetRuntime().Service<VirtualAxes>()) {
      axes->SetAxis("Throttle", 1.0f);
      axes->SetAxis("Speed", 1.0f);
    }
    Entity* plane = aircraft.Get();
    if (!plane) return;
    if (auto* body = plane->GetComponent<RigidBody>())
      body->SetVelocity(ForwardOf(pose.headingDegrees) * pose.speed);
    // Held in the air for the pilot input's start-in-air period, as a level's air start is.
    if (!pose.onGround) {
      if (auto* pilot = plane->GetComponent<AeroplaneUserControl4Axis>()) pilot->StartInAirFunc();
      if (auto* body = plane->GetComponent<RigidBody>()) body->SetUseGravity(false);
    }
    if (auto* controller = plane->GetComponent<AeroplaneController>()) {
      controller->TurnOnStartCamera();
      // The view button's next camera is the cockpit's.
      if (cockpit) controller->ChangeCameraAngle();
    }
  }

  void OnFrame() override {
    const Entity* plane = aircraft.Get();
    const auto* controller = plane ? plane->GetComponent<AeroplaneController>() : nullptr;
    if (!controller) return;
    if (Text* speed = speedText.Get()) speed->text = fmt::format("{:.1f} km/h", controller->ForwardSpeed());
    if (Text* altitude = altitudeText.Get()) altitude->text = fmt::format("{:.1f} m", controller->Altitude());
  }
};

// Opens a main menu panel on its first frame, after the menu has shown its title panel: the hangar
// (with its set) or the free-flight areas.
class MenuPanelOpener : public Component {
public:
  Ref<MainMenuManager> menu;
  bool freeFlight = false;

  void OnStart() override {
    MainMenuManager* manager = menu.Get();
    if (!manager) return;
    if (freeFlight) {
      manager->OpenPanel(manager->FreeFlyingLevelSelectionPanel);
      return;
    }
    manager->OpenPanel(manager->PlaneSelectionPanel);
    manager->ShowHangarSet();
  }
};

void BuildOutputCamera(Scene& scene) {
  Entity& output = scene.CreateEntity("ShowcaseCamera");
  output.AddComponent<Camera>().farClip = kFarClip;
  // A cut: the picture is the chase camera's from the first frame.
  output.AddComponent<CameraBrain>().defaultBlend = {CameraBlendDefinition::Style::Cut, 0.0f};
}

Entity& PlaceAircraft(Scene& scene, const AircraftDesc& desc, const glm::vec3& position,
                      float headingDegrees) {
  Entity& aircraft = BuildFlyableAircraft(scene, desc);
  aircraft.GetTransform().localPosition = position;
  aircraft.GetTransform().localRotation = Transform::FromEuler({0.0f, headingDegrees, 0.0f});
  return aircraft;
}

// Race opponents as the levels fly them: kinematic, carried along a dolly track, engines open.
void AddOpponents(Scene& scene, const ShowcasePose& player) {
  Entity& group = scene.CreateEntity("Opponents");
  const glm::vec3 forward = ForwardOf(player.headingDegrees);
  const glm::vec3 right = RightOf(player.headingDegrees);
  int index = 0;
  for (const OpponentSlot& slot : kOpponents) {
    const data::AircraftModel* model = SharedAircraftModelOrFirst(slot.model, "showcase");
    if (!model) return;
    const glm::vec3 start =
        player.position + right * slot.offset.x + glm::vec3(0, slot.offset.y, 0) + forward * slot.offset.z;
    Entity& trackEntity = scene.CreateEntity("Track" + std::to_string(index), &group);
    auto& track = trackEntity.AddComponent<DollyTrack>();
    track.smooth = false;
    track.waypoints = {{start, 0.0f}, {start + forward * 4000.0f, 0.0f}};
    const data::Livery& livery = model->opponentLiveries[index % model->opponentLiveries.size()];
    Entity& aircraft = PlaceAircraft(scene,
                                     {.name = "Opponent" + std::to_string(index),
                                      .tag = "Opponent",
                                      .model = model,
                                      .livery = &livery,
                                      .pilotInput = false},
                                     start, player.headingDegrees);
    aircraft.SetParent(&group, false);
    if (auto* body = aircraft.GetComponent<RigidBody>()) {
      body->SetKinematic(true);
      body->SetUseGravity(false);
    }
    if (auto* plane = aircraft.GetComponent<AeroplaneController>()) {
      plane->justThrottle = true;
      plane->justBoost = slot.boost;
    }
    auto& cart = aircraft.AddComponent<DollyCart>();
    cart.track = &track;
    cart.speed = player.speed;
    ++index;
  }
}

}  // namespace

ShowcasePose ShowcasePoseOf(ShowcasePlace place, const std::string& modelId) {
  const data::WorldData& world = WorldAssets::Shared().world;
  const data::AircraftModel* model = SharedAircraftModels().Find(modelId);
  switch (place) {
    case ShowcasePlace::Runway: {
      const data::RunwayData* runway = world.FindRunway("09/27");
      if (!runway) {
        spdlog::error("showcase: no runway 09/27 in the world; starting at the origin");
        return {.position = {0.0f, 20.0f, 0.0f}, .onGround = true};
      }
      glm::vec3 position = runway->takeoffStart.position;
      position.y += (model ? model->RestHeight() : 2.0f) + 0.2f;  // the paving stands a little proud
      return {.position = position,
              .headingDegrees = runway->takeoffStart.headingDegrees,
              .speed = 0.0f,
              .onGround = true};
    }
    case ShowcasePlace::Town:
    case ShowcasePlace::Cockpit: {
      // From the west, the square ahead and the harbour beyond it.
      const glm::vec3 square = world.town.square.area.centre;
      return {.position = square + glm::vec3(-kTownRunIn, kTownHeight, 0.0f),
              .headingDegrees = 90.0f,
              .speed = kCruiseSpeed};
    }
    case ShowcasePlace::TownClose: {
      // Along the streets from the west, just over the roofs.
      const glm::vec3 square = world.town.square.area.centre;
      return {.position = square + glm::vec3(-kTownRunIn, kLowHeight + 20.0f, -60.0f),
              .headingDegrees = 90.0f,
              .speed = kCruiseSpeed};
    }
    case ShowcasePlace::Beach: {
      // Out at sea south-west of the town, heading for the shore: sand, grass and surf ahead.
      const data::TerrainHeightField& heights = WorldAssets::Shared().heights;
      const glm::vec3 square = world.town.square.area.centre;
      glm::vec2 coast{square.x - 400.0f, square.z};
      for (int step = 0; step < 400 && heights.HeightAt(coast.x, coast.y) > world.sea.height - 0.5f; ++step)
        coast.y -= 10.0f;
      return {.position = {coast.x, world.sea.height + kLowHeight, coast.y - kBeachRunIn},
              .headingDegrees = 0.0f,
              .speed = kCruiseSpeed};
    }
    case ShowcasePlace::Sea:
      // Over open water east of the main island, heading south-west along its coast: the main
      // island and its mountains to the right, the north-east island ahead.
      return {.position = {3900.0f, world.sea.height + kSeaHeight, 600.0f},
              .headingDegrees = 200.0f,
              .speed = kCruiseSpeed};
  }
  return {};
}

void BuildShowcaseScene(Scene& scene, ShowcasePlace place, const std::string& modelId) {
  BuiltWorld world;
  try {
    world = BuildWorld(scene);
  } catch (const std::exception& error) {
    spdlog::error("showcase: the world cannot be built: {}", error.what());
  }
  BuildOutputCamera(scene);
  const data::AircraftModel* model =
      SharedAircraftModelOrFirst(modelId.empty() ? kPlayerModel : modelId, "showcase");
  if (!model) {
    spdlog::error("showcase: no aircraft models; the view shows the world only");
    return;
  }
  const ShowcasePose pose = ShowcasePoseOf(place, model->id);
  Entity& aircraft = PlaceAircraft(scene, {.name = "Aircraft", .tag = "Player", .model = model},
                                   pose.position, pose.headingDegrees);

  auto& director = scene.CreateEntity("ShowcaseDirector").AddComponent<ShowcaseDirector>();
  director.aircraft = &aircraft;
  director.pose = pose;
  director.cockpit = place == ShowcasePlace::Cockpit;
  if (place == ShowcasePlace::Town || place == ShowcasePlace::Cockpit) {
    if (place == ShowcasePlace::Town) AddOpponents(scene, pose);
    // The busiest view carries the whole flight HUD, shown as a level shows it when play starts.
    HudControls hud = BuildHudControls(scene);
    hud.controls->SetActive(true);
    hud.group->alpha = 1.0f;
    // A new player's layout, the on-screen stick; the game manager would switch the other off.
    hud.buttonControl->SetActive(false);
    if (Entity* clock = hud.controls->FindChild("Clock")) clock->AddComponent<Clock>();
    // Only a runway's landing region offers the automatic landing, and none is linked here.
    hud.autoLanding->GetEntity().SetActive(false);
    director.speedText = hud.speedText;
    director.altitudeText = hud.altitudeText;
  }
}

void BuildHangarShowcaseScene(Scene& scene, const std::string& modelId) {
  BuildMainMenuScene(scene);
  Entity* managerEntity = scene.Find("MainMenuManager");
  MainMenuManager* menu = managerEntity ? managerEntity->GetComponent<MainMenuManager>() : nullptr;
  if (!menu || !menu->PlaneSelectionPanel) {
    spdlog::error("showcase: the main menu has no hangar to open");
    return;
  }
  if (auto* hangar = menu->PlaneSelectionPanel->GetComponent<AirplaneSelection>()) {
    const auto& list = hangar->AiplanesList;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const Airplane& a) { return a.AirplaneGamePlay == modelId; });
    if (it == list.end()) spdlog::error("showcase: the hangar has no aircraft '{}'", modelId);
    hangar->SelectedAirPlane = it == list.end() ? 0 : static_cast<int>(it - list.begin());
    hangar->first = false;  // this aircraft, not the stored selection
  }
  scene.CreateEntity("ShowcaseDirector").AddComponent<MenuPanelOpener>().menu = menu;
}

void BuildFreeFlightShowcaseScene(Scene& scene) {
  BuildMainMenuScene(scene);
  Entity* managerEntity = scene.Find("MainMenuManager");
  MainMenuManager* menu = managerEntity ? managerEntity->GetComponent<MainMenuManager>() : nullptr;
  if (!menu || !menu->FreeFlyingLevelSelectionPanel) {
    spdlog::error("showcase: the main menu has no free-flight areas to open");
    return;
  }
  auto& opener = scene.CreateEntity("ShowcaseDirector").AddComponent<MenuPanelOpener>();
  opener.menu = menu;
  opener.freeFlight = true;
}

std::vector<std::string> ShowcaseHangarModels() {
  std::vector<std::string> ids;
  try {
    for (const AirplaneRecord& record :
         LoadAirplanes(AssetPaths::Resolve("data/airplanes.json"), &SharedAircraftModels())) {
      ids.push_back(record.gameplayModel.empty() ? record.model : record.gameplayModel);
    }
  } catch (const std::exception& error) {
    spdlog::error("showcase: no hangar views: {}", error.what());
  }
  return ids;
}

void RegisterShowcaseScenes(SceneManager& scenes) {
  scenes.Register(showcase_names::kRunway, [](Scene& s) { BuildShowcaseScene(s, ShowcasePlace::Runway); });
  scenes.Register(showcase_names::kTown, [](Scene& s) { BuildShowcaseScene(s, ShowcasePlace::Town); });
  scenes.Register(showcase_names::kSea, [](Scene& s) { BuildShowcaseScene(s, ShowcasePlace::Sea); });
  scenes.Register(showcase_names::kCockpit, [](Scene& s) { BuildShowcaseScene(s, ShowcasePlace::Cockpit); });
  scenes.Register(showcase_names::kBeach, [](Scene& s) { BuildShowcaseScene(s, ShowcasePlace::Beach); });
  scenes.Register(showcase_names::kTownClose,
                  [](Scene& s) { BuildShowcaseScene(s, ShowcasePlace::TownClose); });
  scenes.Register(showcase_names::kFreeFlight, BuildFreeFlightShowcaseScene);
  for (const std::string& id : ShowcaseHangarModels()) {
    scenes.Register(showcase_names::kHangarPrefix + id, [id](Scene& s) { BuildHangarShowcaseScene(s, id); });
    scenes.Register(showcase_names::kCockpitPrefix + id,
                    [id](Scene& s) { BuildShowcaseScene(s, ShowcasePlace::Cockpit, id); });
  }
}

}  // namespace sky
