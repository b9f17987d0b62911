/*
 * Sets up a canvas with three widgets and, beside it, a box, a spline and a camera. BuildAnimDemo
 * only creates and connects the objects; afterwards the banner is moved by a task, the gauge by a
 * per-frame curve lookup, the badge by an endless tween and the box by its follower.
 */
#include "platform/anim/anim_demo.h"

#include "platform/anim/curve.h"
#include "platform/anim/tween.h"
#include "platform/anim/waypoint_path.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

namespace sky {
namespace {

// Slides its banner in from the left, holds it, slides it out to the right, and again.
class BannerLoop : public Component {
public:
  void OnStart() override { StartTask(Loop()); }

private:
  Task Loop() {
    // The rect is used unchecked, so the entity must have a UiRect before this component starts;
    // Widget adds one.
    UiRect& rect = *GetEntity().GetComponent<UiRect>();
    // Before the first layout there is no size to read, so the banner's designed width stands in.
    // With 800 the banner starts at x = -2720 and leaves towards 2720.
    const float width = rect.HasLayout() ? rect.Size().x : 800.0f;
    while (true) {
      rect.anchoredPosition = {-1920.0f - width, rect.anchoredPosition.y};
      Tween::AnchorPos(rect, {0.0f, rect.anchoredPosition.y}, 1.0f, Ease::OutQuad);
      // The wait covers the one-second slide as well as the hold, leaving about two seconds at
      // rest. It must outlast the slide, or the next tween would start while this one still moved
      // the rect.
      co_await RealSeconds(3.0);
      Tween::AnchorPos(rect, {1920.0f + width, rect.anchoredPosition.y}, 1.0f, Ease::OutQuad);
      co_await RealSeconds(1.5);
    }
  }
};

// Fills its image along a curve that rises, overshoots a little and settles, every four seconds.
class CurveGauge : public Component {
public:
  Curve curve{{{0.0f, 0.0f, 0.0f, 0.0f},
               {2.0f, 1.05f, 0.0f, 0.0f},
               {2.6f, 0.9f, 0.0f, 0.0f},
               {4.0f, 1.0f, 0.0f, 0.0f}}};
  void OnFrame() override {
    if (auto* image = GetEntity().GetComponent<UiImage>()) {
      // The clock wraps at five seconds, one second after the last key. Game time 7, for example,
      // evaluates the curve at 2, the key with value 1.05.
      image->SetFillAmount(curve.Evaluate(static_cast<float>(std::fmod(GetTime().GameTime(), 5.0))));
    }
  }
};

Entity& Widget(Scene& scene, Entity& parent, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
  Entity& e = scene.CreateEntity("Widget", &parent);
  auto& rect = e.AddComponent<UiRect>();
  // The anchor is the parent's centre, so positions are offsets from there.
  rect.SetAnchor({0.5f, 0.5f}, size);
  rect.anchoredPosition = position;
  e.AddComponent<UiImage>().color = color;
  return e;
}

}  // namespace

void BuildAnimDemo(Scene& scene) {
  Entity& canvas = scene.CreateEntity("AnimCanvas");
  canvas.AddComponent<UiRect>();
  canvas.AddComponent<UiLayer>();

  Entity& banner = Widget(scene, canvas, {0.0f, 380.0f}, {800.0f, 120.0f}, {0.95f, 0.55f, 0.15f, 1.0f});
  banner.SetName("ComingSoon");
  Entity& label = scene.CreateEntity("Label", &banner);
  label.AddComponent<UiRect>().Stretch();
  Text& text = label.AddComponent<Text>();
  text.text = "Coming soon";
  text.fontSize = 56.0f;
  text.bold = true;
  text.alignment = TextAlign::MiddleCenter;
  banner.AddComponent<BannerLoop>();

  Entity& badge = Widget(scene, canvas, {-700.0f, -350.0f}, {140.0f, 140.0f}, {0.3f, 0.8f, 0.95f, 1.0f});
  // Half of the 140 side, which rounds the square into a circle.
  badge.GetComponent<UiImage>()->cornerRadius = 70.0f;
  // With -1 the tween repeats without end; yoyo plays it backwards every second time, so one pulse
  // takes 1.2 seconds.
  Tween::LocalScale(badge, {1.25f, 1.25f, 1.0f}, 0.6f, Ease::InOutSine).SetLoops(-1, TweenLoop::Yoyo);

  Entity& gauge = Widget(scene, canvas, {700.0f, -350.0f}, {180.0f, 180.0f}, {0.9f, 0.3f, 0.5f, 1.0f});
  UiImage& fill = *gauge.GetComponent<UiImage>();
  // The fill amount set by CurveGauge takes effect through this image type.
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Radial360;
  fill.fillOrigin = FillOrigin::Top;
  gauge.AddComponent<CurveGauge>();

  Entity& pathEntity = scene.CreateEntity("SplinePath");
  WaypointPath& path = pathEntity.AddComponent<WaypointPath>();
  path.looped = true;
  for (glm::vec3 p :
       {glm::vec3(-30, 5, 0), glm::vec3(0, 12, 30), glm::vec3(30, 5, 0), glm::vec3(0, 8, -30)}) {
    scene.CreateEntity("Waypoint", &pathEntity).GetTransform().localPosition = p;
  }
  Entity& flyer = scene.CreateEntity("Flyer");
  auto material = std::make_shared<Material>("flyer");
  material->color = {0.85f, 0.2f, 0.15f, 1.0f};
  flyer.AddComponent<MeshRenderer>(primitives::Box({2.0f, 0.8f, 4.0f}), std::move(material));
  SplineFollower& follower = flyer.AddComponent<SplineFollower>();
  follower.path = &path;
  follower.speed = 20.0f;
  // Started last, once path and speed are set.
  follower.StartMoving();

  Entity& camera = scene.CreateEntity("Main Camera");
  camera.GetTransform().localPosition = {0.0f, 45.0f, -75.0f};
  // The aim depends on the camera's position, so that is set first. The target lies 40 below and
  // 75 ahead, a downward tilt of about 28 degrees.
  camera.GetTransform().LookAt({0.0f, 5.0f, 0.0f});
  camera.AddComponent<Camera>().backgroundColor = {0.55f, 0.72f, 0.92f, 1.0f};
}

}  // namespace sky
