/*
 * Registers one scene for each level layout that has a finish gate. Building such a scene stores
 * the mode and level in GameConstants, builds the normal gameplay scene and adds a director
 * entity. Frame by frame the director dismisses dialogue and the objective card, waits for the
 * level manager to be ready, then once switches on the last checkpoint, measures it and places a
 * camera facing it.
 */
#include "content/gate_showcase.h"

#include <algorithm>

#include "content/gameplay_scene.h"
#include "content/level_builder.h"
#include "content/level_file.h"
#include "core/game_constants.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/objective_panel.h"
#include "platform/camera/virtual_camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

// Continues past the objective card, then switches the finish gate on and looks at it.
class GateShowcaseDirector : public Component {
public:
  void OnFrame() override {
    // Everything up to done_ is retried each frame, because the managers, the panel and the
    // checkpoints may not exist yet on the first ones.
    if (done_) return;
    auto game = Find<GameManager>();
    if (game && game->Dialouges && game->Dialouges->ActiveSelf()) game->SkipDialogues();
    if (auto* panel = GetRuntime().FindFirst<ObjectivePanel>()) panel->ContinueButton();
    auto level = Find<LevelManager>();
    if (!level || !level->once || level->CheckPoints.empty()) return;
    Entity* gate = level->CheckPoints.back().Get();
    if (!gate) return;
    // Set before the work below, so that later frames don't create a second camera and target.
    done_ = true;
    gate->SetActive(true);
    // The gate's height, from the lowest foot to the top of its posts.
    float low = 1e9f, high = -1e9f;
    for (MeshRenderer* renderer : gate->GetComponentsInChildren<MeshRenderer>()) {
      if (!renderer->mesh) continue;
      const Bounds& b = renderer->mesh->GetBounds();
      const glm::mat4 world = renderer->GetEntity().GetTransform().LocalToWorld();
      for (const float y : {b.min.y, b.max.y}) {
        // Only the box's centre line is transformed, at its bottom and top, so the height is taken
        // in world space with the gate's scale included.
        const float at = (world * glm::vec4(b.Center().x, y, b.Center().z, 1.0f)).y;
        low = std::min(low, at);
        high = std::max(high, at);
      }
    }
    const Transform& t = gate->GetTransform();
    const glm::vec3 middle{t.Position().x, (low + high) * 0.5f, t.Position().z};
    // From the approach (the gate's +z faces it) and a little aside, far enough for the whole height.
    const float distance = std::max(320.0f, (high - low) * 1.4f);
    Entity& view = GetEntity().GetScene().CreateEntity("GateCamera");
    view.GetTransform().localPosition = middle + t.Forward() * distance + t.Right() * distance * 0.35f;
    Entity& target = GetEntity().GetScene().CreateEntity("GateLookAt");
    target.GetTransform().localPosition = middle;
    if (game) game->changeCameraBrainToCut();
    auto& camera = view.AddComponent<VirtualCamera>();
    camera.priority = 60;
    camera.lookAt = &target;
  }

private:
  bool done_ = false;
};

}  // namespace

void RegisterGateShowcaseScenes(SceneManager& scenes) {
  const LevelFile* file = SharedLevelFile();
  if (!file) return;
  for (std::size_t mode = 0; mode < file->layouts.byMode.size(); ++mode) {
    for (std::size_t index = 0; index < file->layouts.byMode[mode].size(); ++index) {
      if (!file->layouts.byMode[mode][index].finishGate) continue;
      const int m = static_cast<int>(mode), i = static_cast<int>(index);
      // The name counts levels from 1 while the index starts at 0: mode 0, index 0 becomes
      // "showcase/gate/0-1". The builder captures m and i by value, so it doesn't depend on the
      // loop's variables.
      scenes.Register(gate_showcase_names::kPrefix + std::to_string(m) + "-" + std::to_string(i + 1),
                      [m, i](Scene& scene) {
                        GameConstants::SetModeSelected(m);
                        // Mode 0 keeps its level in a setting of its own, written besides the
                        // per-mode one.
                        if (m == 0) GameConstants::SetLevelSelected(i);
                        GameConstants::SetCareerLevelSelected(m, i);
                        BuildGameplayScene(scene);
                        scene.CreateEntity("GateShowcaseDirector").AddComponent<GateShowcaseDirector>();
                      });
    }
  }
}

}  // namespace sky
