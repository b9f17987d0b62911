#include "content/scenes.h"

#include "content/ad_showcase.h"
#include "content/demo_director.h"
#include "content/game_systems.h"
#include "content/gameplay_scene.h"
#include "content/gate_showcase.h"
#include "content/hud_showcase.h"
#include "content/main_menu_scene.h"
#include "content/menu_showcase.h"
#include "content/records_showcase.h"
#include "content/save_notice.h"
#include "content/showcase_scene.h"
#include "content/startup_scene.h"
#include "content/story_showcase.h"
#include "platform/anim/anim_demo.h"
#include "platform/camera/camera_demo.h"
#include "platform/scene/runtime.h"
#include "platform/ui/ui_demo.h"

namespace sky {
namespace {

// Every scene of the game can show save trouble on top of whatever it holds.
SceneBuilder WithSaveNotice(void (*build)(Scene&)) {
  return [build](Scene& scene) {
    build(scene);
    BuildSaveNotice(scene);
  };
}

}  // namespace

void RegisterScenes(Runtime& runtime, const AppOptions& options) {
  // Physics, input, camera rig and interface: every scene needs them for the whole run.
  InstallGameSystems(runtime, options.settingsFile);
  SceneManager& scenes = runtime.Scenes();
  scenes.Register(scene_names::kStartup,
                  [startup = StartupSceneOptions{.testAds = options.testAds}](Scene& scene) {
                    BuildStartupScene(scene, startup);
                    BuildSaveNotice(scene);
                  });
  scenes.Register(scene_names::kMainMenu, WithSaveNotice(BuildMainMenuScene));
  scenes.Register(scene_names::kGamePlay, WithSaveNotice(BuildGameplayScene));
  // The loading screen asks for the gameplay scene by this spelling.
  scenes.RegisterAlias(scene_names::kGamePlayAlias, scene_names::kGamePlay);
  // Small scenes that show one runtime feature each: `skyfarer --scene demo/ui`.
  scenes.Register("demo/ui", BuildUiDemo);
  scenes.Register("demo/camera", BuildCameraDemo);
  scenes.Register("demo/anim", BuildAnimDemo);
  // Fixed views of the world and the hangar for screenshots and the busiest-view benchmark.
  RegisterShowcaseScenes(scenes);
  RegisterMenuShowcaseScenes(scenes);
  RegisterHudShowcaseScenes(scenes);
  RegisterAdShowcaseScenes(scenes);
  RegisterRecordsShowcaseScenes(scenes);
  RegisterStoryShowcaseScenes(scenes);
  RegisterGateShowcaseScenes(scenes);
}

void StartDemoIfAsked(Runtime& runtime, const AppOptions& options) {
  if (!options.demo) return;
  Scene* scene = runtime.Scenes().ActiveScene();
  if (!scene) return;
  Entity& director = scene->CreateEntity("DemoDirector");
  director.AddComponent<DemoDirector>();
  runtime.KeepAcrossLoads(director);
}

}  // namespace sky
