/*
 * Builds the splash scene in code: the camera and splash canvas first, then sound, a profile
 * editor, and one manager entity that carries the quality, frame-rate and splash components.
 * BuildStartupScene fixes the order, since the manager needs the finished profile panel. The
 * splash text appears in two steps, through a delayed event that switches on entities hidden at
 * build time.
 */
#include "content/startup_scene.h"

#include "content/ad_service_builder.h"
#include "content/menu_profile.h"
#include "content/menu_sounds.h"
#include "content/ui_style.h"
#include "core/limit_frame_rate.h"
#include "core/quality_checks.h"
#include "core/splash_manager.h"
#include "fx/invoke_event_after_delay.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace sky {

namespace st = ui_style;

namespace {

// What the player sees while the splash checks the connection and waits.
void BuildSplashScreen(Scene& scene) {
  Entity& camera = scene.CreateEntity("Camera");
  camera.AddComponent<Camera>().backgroundColor = st::kBackdrop;
  Entity& splash = st::Canvas(scene, "SplashCanvas", 0);
  st::Backdrop(splash);
  st::Label(splash, "Title", "SKYFARER", {0.0f, 160.0f}, {1400.0f, 170.0f}, st::kTitleSize, st::kText,
            TextAlign::MiddleCenter, true);
  st::Label(splash, "Subtitle", "Arcade flight over open skies", {0.0f, -10.0f}, {1200.0f, 60.0f},
            st::kSubheadingSize, st::kAccent);
  Text& status =
      st::Label(splash, "Status", "Getting ready for take-off...", {0.0f, 130.0f}, {1200.0f, 50.0f},
                st::kBodySize, st::kTextMuted, TextAlign::MiddleCenter, false, {0.5f, 0.0f});
  Slider& working =
      st::LoopingBar(splash, "ActivityBar", {0.0f, 80.0f}, {520.0f, 12.0f}, st::kAccent, 1.6f, {0.5f, 0.0f});
  Text& skip =
      st::Label(splash, "SkipHint", "Press any key or tap to continue", {0.0f, 36.0f}, {1200.0f, 40.0f},
                st::kSmallSize, st::kTextMuted, TextAlign::MiddleCenter, false, {0.5f, 0.0f});
  // The title shows alone for a moment; then the status line and its bar say the game is working.
  Ref<Entity> statusRef(status.GetEntity());
  Ref<Entity> barRef(working.GetEntity());
  Ref<Entity> skipRef(skip.GetEntity());
  // These three are hidden while the title and subtitle stay visible. The delay component below
  // sits on the canvas entity, not on a hidden one, so it stays active and can reveal them.
  for (Entity* later : {&status.GetEntity(), &working.GetEntity(), &skip.GetEntity()})
    later->SetActive(false);
  InvokeEventAfterDelay& reveal = splash.AddComponent<InvokeEventAfterDelay>();
  reveal.Delay = 0.8f;
  // The event fires after this function has returned, so it captures Ref copies by value. Each Ref
  // is tested in case its entity is gone by then.
  reveal.m_OnStartEvent.push_back([statusRef, barRef, skipRef] {
    for (const Ref<Entity>& shown : {statusRef, barRef, skipRef}) {
      if (shown) shown->SetActive(true);
    }
  });
}

}  // namespace

void BuildStartupScene(Scene& scene, const StartupSceneOptions& options) {
  BuildSplashScreen(scene);
  AddSoundController(scene);
  // The first-run pilot profile: saving it starts the game, so it has no back button.
  ProfileEditor profile =
      BuildProfileEditor(scene, {.name = "ProfilePanel", .sortOrder = 20, .backButton = false});

  Entity& manager = scene.CreateEntity("SplashManager");
  manager.AddComponent<QualityChecks>();
  manager.AddComponent<LimitFrameRate>();
  // The panel pointer is dereferenced unchecked, so BuildProfileEditor must have made a panel
  // before this line.
  manager.AddComponent<SplashManager>().ProfilePanel = *profile.panel;
  BuildAdService(scene, options.testAds);
}

}  // namespace sky
