#include "content/menu_confetti.h"

#include <array>
#include <random>

#include "content/ui_style.h"
#include "platform/anim/tween.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/entity.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

namespace sky {
namespace {

constexpr std::array<glm::vec4, 5> kPaper{{
    ui_style::kGold,
    ui_style::kDiamond,
    {0.95f, 0.38f, 0.55f, 1.0f},
    ui_style::kSuccess,
    {0.98f, 0.98f, 1.0f, 1.0f},
}};

// Plays the paper pieces' fall from the top each time the layer is switched on.
class ReplayTweensOnEnable : public Component {
public:
  void OnEnable() override {
    for (Tween* tween : GetEntity().GetComponentsInChildren<Tween>(true)) tween->Play();
  }
};

// The paper layer: no pointer receiver, so the dialog under it keeps its clicks.
Entity& BuildPaperLayer(Scene& scene, const ConfettiDesc& desc) {
  Entity& layer = scene.CreateEntity("ConfettiLayer");
  layer.AddComponent<UiRect>().Stretch();
  layer.AddComponent<UiLayer>().sortOrder = desc.sortOrder;
  // A fixed seed: the same burst every time, and screenshots that compare.
  std::minstd_rand random(7);
  std::uniform_real_distribution<float> across(-940.0f, 940.0f);
  std::uniform_real_distribution<float> high(-100.0f, 560.0f);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < desc.pieces; ++i) {
    const glm::vec2 start{across(random), high(random)};
    const glm::vec2 size = unit(random) < 0.5f ? glm::vec2(14.0f, 26.0f) : glm::vec2(22.0f, 12.0f);
    UiImage& piece = ui_style::Card(layer, "Piece" + std::to_string(i), start, size,
                                    kPaper[i % kPaper.size()], {0.5f, 0.5f}, 3.0f);
    piece.raycastTarget = false;
    Entity& entity = piece.GetEntity();
    entity.GetTransform().localRotation = Transform::FromEuler({0.0f, 0.0f, 360.0f * unit(random)});
    // Each piece drifts down and sideways for the burst's two seconds, on real time like the burst.
    Tween& fall = entity.AddComponent<Tween>();
    fall.property = TweenProperty::AnchoredPosition;
    fall.fromCurrent = false;
    fall.from = glm::vec3(start, 0.0f);
    fall.to =
        glm::vec3(start + glm::vec2(120.0f * (unit(random) - 0.5f), -420.0f - 260.0f * unit(random)), 0.0f);
    fall.settings = {.duration = 2.0f, .ease = Ease::OutQuad, .ignoreTimeScale = true};
    Tween& spin = entity.AddComponent<Tween>();
    spin.property = TweenProperty::LocalEulerAngles;
    spin.to = {0.0f, 0.0f, 540.0f * (unit(random) - 0.5f)};
    spin.settings = {.duration = 2.0f, .ease = Ease::Linear, .ignoreTimeScale = true};
  }
  layer.AddComponent<ReplayTweensOnEnable>();
  layer.SetActive(false);
  return layer;
}

// Three emitters of coloured dots raining down through the middle of the view.
Entity& BuildParticles(Scene& scene, Entity* camera, const ConfettiDesc& desc) {
  Entity& rain = scene.CreateEntity("ConfettiParticle", camera);
  rain.GetTransform().localPosition = {0.0f, 2.5f, desc.cameraDistance};
  // Forward pointing down: a positive pitch lowers the nose.
  rain.GetTransform().localRotation = Transform::FromEuler({90.0f, 0.0f, 0.0f});
  for (std::size_t i = 0; i < 3; ++i) {
    Entity& emitter = scene.CreateEntity("Emitter" + std::to_string(i), &rain);
    auto& dots = emitter.AddComponent<ParticleEffect>();
    dots.startColor = kPaper[i];
    dots.rateOverTime = 60.0f;
    dots.bursts = {{.time = 0.0f, .count = 30}};
    dots.startLifetime = 2.0f;
    dots.startSpeed = 1.2f;
    dots.startSize = 0.09f;
    dots.gravityModifier = 0.12f;
    dots.coneAngle = 35.0f;
    dots.coneRadius = 3.2f;
    dots.endColorFactor = {1.0f, 1.0f, 1.0f, 0.3f};
    dots.maxParticles = 300;
  }
  rain.SetActive(false);
  return rain;
}

}  // namespace

Confetti& BuildConfetti(Scene& scene, Entity* camera, const ConfettiDesc& desc) {
  Entity& root = scene.CreateEntity("Confetti");
  Confetti& confetti = root.AddComponent<Confetti>();
  confetti.RawImage = BuildPaperLayer(scene, desc);
  if (camera) confetti.ConfettiParticle = BuildParticles(scene, camera, desc);
  return confetti;
}

}  // namespace sky
