#include "content/hud_showcase.h"

#include <glm/gtc/quaternion.hpp>

#include "content/gameplay_scene.h"
#include "content/level_builder.h"
#include "core/game_constants.h"
#include "flight/aeroplane_controller.h"
#include "flight/button_controller.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/objective_panel.h"
#include "platform/input/device_input.h"
#include "platform/input/virtual_axes.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

enum class View { Marker, Arrow, Lost, Edge, Toggles, TogglesFlipped, Rocket };

// Continues past the objective card, then sets the aircraft up for its view once.
class HudShowcaseDirector : public Component {
public:
  View view = View::Marker;

  // The rocket view holds F as a player would: the launcher fires at its reload rate, and the
  // HUD, having seen a key, shows each control's key. Pressed here, before the frame's OnFrame,
  // so the HUD sees the press in the frame it happens.
  void OnPhysicsStep() override {
    if (view != View::Rocket || !done_ || keyDown_) return;
    if (auto* device = GetRuntime().Service<DeviceInput>()) device->SetKey(Key::F, true);
    keyDown_ = true;
  }

  void OnFrame() override {
    if (done_) {
      // Boost held the whole time (the axis a finger or Shift sets): its button shows pressed.
      if (view == View::TogglesFlipped) {
        if (auto* axes = GetRuntime().Service<VirtualAxes>()) axes->SetAxis("Boost", 1.0f);
      }
      return;
    }
    if (auto panel = Find<ObjectivePanel>()) {
      // The edge view starts the flight near the map's east edge, heading east, so the chase
      // camera comes on behind the aircraft there.
      auto level = LevelManager::GetInstance();
      if (view == View::Edge && level && level->levelStartPoint) {
        Transform& start = level->levelStartPoint->GetTransform();
        start.SetPosition({3800.0f, 400.0f, 300.0f});
        start.SetRotation(Transform::FromEuler({0.0f, 90.0f, 0.0f}));
      }
      panel->ContinueButton();
      return;
    }
    auto level = LevelManager::GetInstance();
    AeroplaneController* plane = level ? level->aeroplaneController.Get() : nullptr;
    if (!level || !level->once || !plane) return;
    done_ = true;
    Entity& aircraft = plane->GetEntity();
    Transform& t = aircraft.GetTransform();
    auto* body = aircraft.GetComponent<RigidBody>();
    if (view == View::Arrow) {
      // Banked away to the right of the ring: it lies behind the left shoulder.
      const glm::vec3 heading = glm::normalize(glm::vec3(t.Forward().z, 0.0f, -t.Forward().x) - t.Forward());
      t.SetRotation(glm::quatLookAtLH(heading, glm::vec3(0, 1, 0)));
      if (body) body->SetVelocity(heading * glm::length(body->Velocity()));
    } else if (view == View::TogglesFlipped) {
      // Every toggle the other way from a new flight's: the arrow layout, sound off, tight follow.
      if (auto game = GameManager::GetInstance()) {
        game->ChangeControls();
        game->ChangeMutePlanesAudio();
      }
      if (ButtonController* buttons = ButtonController::instance.Get()) buttons->changeCameraStyle();
    } else if (view == View::Lost) {
      level->LevelCompleteDelayTime = 0.2f;  // the panel comes up within the picture's time
      const glm::vec3 at = t.Position();
      const glm::vec3 ground{at.x, SurfaceHeightAt(at.x, at.z) + 30.0f, at.z};
      const glm::vec3 down = glm::normalize(t.Forward() + glm::vec3(0.0f, -3.0f, 0.0f));
      t.SetPosition(ground);
      t.SetRotation(glm::quatLookAtLH(down, glm::vec3(0, 1, 0)));
      if (body) {
        body->SetPosition(ground);
        body->SetVelocity(down * 110.0f);
      }
    }
  }

private:
  bool done_ = false;
  bool keyDown_ = false;
};

SceneBuilder Showcase(View view) {
  return [view](Scene& scene) {
    GameConstants::SetModeSelected(0);
    GameConstants::SetLevelSelected(1);
    BuildGameplayScene(scene);
    scene.CreateEntity("ShowcaseDirector").AddComponent<HudShowcaseDirector>().view = view;
  };
}

}  // namespace

void RegisterHudShowcaseScenes(SceneManager& scenes) {
  scenes.Register(hud_showcase_names::kMarker, Showcase(View::Marker));
  scenes.Register(hud_showcase_names::kArrow, Showcase(View::Arrow));
  scenes.Register(hud_showcase_names::kLost, Showcase(View::Lost));
  scenes.Register(hud_showcase_names::kEdge, Showcase(View::Edge));
  scenes.Register(hud_showcase_names::kToggles, Showcase(View::Toggles));
  scenes.Register(hud_showcase_names::kTogglesFlipped, Showcase(View::TogglesFlipped));
  scenes.Register(hud_showcase_names::kRocket, Showcase(View::Rocket));
}

}  // namespace sky
