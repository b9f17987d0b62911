#include "fx/skybox_transition.h"

#include "platform/render/render_settings.h"
#include "platform/scene/entity.h"
#include "platform/time/time.h"

namespace sky {

void SkyboxTransition::OnStart() {
  if (auto* settings = RenderSettings::Active(GetRuntime())) currentSkybox = settings->sky;
}

void SkyboxTransition::OnTriggerEnter(Entity& other) {
  if (!other.CompareTag("Player") || !once) return;
  once = false;
  if (!transition_.IsNull()) StopTask(transition_);
  transition_ = StartTask(Transition());
}

void SkyboxTransition::OnTriggerExit(Entity& other) {
  if (other.CompareTag("Player")) once = true;
}

Task SkyboxTransition::Transition() {
  if (!skyboxMaterial) co_return;
  float t = 0.0f;
  for (;;) {
    t += GetTime().DeltaTime() * transitionSpeed;
    RenderSettings* settings = RenderSettings::Active(GetRuntime());
    if (!settings) co_return;
    if (t >= 1.0f || !currentSkybox) break;
    // Each frame a fresh blend: the scene's sky may be currentSkybox itself, which must stay as it
    // was so the blend keeps its start.
    settings->sky = std::make_shared<SkyMaterial>(SkyMaterial::Lerp(*currentSkybox, *skyboxMaterial, t));
    co_await NextFrame();
  }
  if (auto* settings = RenderSettings::Active(GetRuntime())) settings->sky = skyboxMaterial;
  currentSkybox = skyboxMaterial;
}

}  // namespace sky
