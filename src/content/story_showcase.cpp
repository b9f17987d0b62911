#include "content/story_showcase.h"

#include "content/gameplay_scene.h"
#include "core/game_constants.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/objective_panel.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/find.h"
#include "platform/scene/runtime.h"

namespace sky {
namespace {

enum class View { Hint, Dialogue, Cinematic, Missile };

// Plays the level on as a player would up to the moment the view shows: skips the dialogue and
// continues past the objective card.
class StoryShowcaseDirector : public Component {
public:
  View view = View::Hint;

  void OnFrame() override {
    auto game = Find<GameManager>();
    if (view == View::Dialogue) return;  // left to type
    if (game && game->Dialouges && game->Dialouges->ActiveSelf()) game->SkipDialogues();
    if (auto* panel = GetRuntime().FindFirst<ObjectivePanel>()) panel->ContinueButton();
    // The stage ends at once, so its completion shot is under way within the picture's time.
    if (view == View::Cinematic && !ended_) {
      auto level = Find<LevelManager>();
      if (level && level->once && !level->isCutscenePlaying) {
        level->LevelCompleteDelayTime = 0.1f;
        level->LevelComplete();
        ended_ = true;
      }
    }
    // The missile is set off at once and a camera follows it in.
    if (view == View::Missile && !ended_) {
      auto level = Find<LevelManager>();
      Entity* group = level ? level->GetEntity().FindChild("Hazards/Missile 0") : nullptr;
      Entity* missile = group ? group->FindChild("Missile") : nullptr;
      if (level && level->once && !level->isCutscenePlaying && missile) {
        group->SetActive(true);
        // Behind and beside its start, so it is seen flying away towards the site.
        const Transform& t = missile->GetTransform();
        Entity& view = GetEntity().GetScene().CreateEntity("MissileCamera");
        view.GetTransform().localPosition =
            t.Position() - t.Forward() * 40.0f + t.Right() * 14.0f + t.Up() * 8.0f;
        if (auto game = Find<GameManager>()) game->changeCameraBrainToCut();
        auto& camera = view.AddComponent<VirtualCamera>();
        camera.priority = 60;
        camera.lookAt = missile;
        ended_ = true;
      }
    }
  }

private:
  bool ended_ = false;
};

SceneBuilder Showcase(View view, int mode, int level) {
  return [view, mode, level](Scene& scene) {
    GameConstants::SetModeSelected(mode);
    GameConstants::SetLevelSelected(mode == 0 ? level : 0);
    if (mode == 3) GameConstants::SetRescueLevelSelected(level);
    if (mode == 1) GameConstants::SetPickAndDropLevelSelected(level);
    BuildGameplayScene(scene);
    scene.CreateEntity("StoryShowcaseDirector").AddComponent<StoryShowcaseDirector>().view = view;
  };
}

}  // namespace

void RegisterStoryShowcaseScenes(SceneManager& scenes) {
  scenes.Register(story_showcase_names::kHint, Showcase(View::Hint, 0, 0));
  scenes.Register(story_showcase_names::kDialogue, Showcase(View::Dialogue, 3, 0));
  scenes.Register(story_showcase_names::kCinematic, Showcase(View::Cinematic, 1, 0));
  scenes.Register(story_showcase_names::kMissile, Showcase(View::Missile, 1, 2));
}

}  // namespace sky
