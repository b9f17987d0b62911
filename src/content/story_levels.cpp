#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/story_builder.h"
#include "gameplay/level_manager.h"
#include "platform/input/virtual_axes.h"
#include "platform/physics/collider.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "story/onboarding_start_stop_trigger.h"

namespace sky {
namespace {

// A point of the course and the way it runs there (horizontal, unit).
struct CourseSpot {
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

glm::vec3 PositionOf(const Ref<Entity>& e) { return e ? e->GetTransform().Position() : glm::vec3(0.0f); }

CourseSpot SpotOf(const LevelManager& level, const CoursePoint& at) {
  const int count = static_cast<int>(level.CheckPoints.size());
  const int from = std::clamp(at.afterRing, -1, count - 2);
  const glm::vec3 a = from < 0 ? PositionOf(level.levelStartPoint) : PositionOf(level.CheckPoints[from]);
  const glm::vec3 b = PositionOf(level.CheckPoints[from + 1]);
  glm::vec3 flat = b - a;
  flat.y = 0.0f;
  CourseSpot spot;
  spot.position = a + (b - a) * at.along;
  if (glm::length(flat) > 1e-3f) spot.direction = glm::normalize(flat);
  return spot;
}

glm::quat Facing(const glm::vec3& direction) { return glm::quatLookAtLH(direction, glm::vec3(0.0f, 1.0f, 0.0f)); }

void AddHints(Scene& scene, Entity& level, const LevelManager& manager, const LevelStory& story) {
  Entity* volumes = nullptr;
  int index = 0;
  for (const HintPlacement& hint : story.hints) {
    if (hint.onRoot) {
      auto& trigger = level.AddComponent<OnboardingStartStopTrigger>();
      trigger.onBoardingType = hint.kind;
      trigger.AutoStartDelay = hint.delay;
      trigger.SetEnabled(false);  // the level manager enables it when play starts
      continue;
    }
    if (!volumes) volumes = &scene.CreateEntity("Hints", &level);
    const CourseSpot spot = SpotOf(manager, hint.at);
    Entity& volume = scene.CreateEntity("Hint " + std::to_string(index++), volumes);
    volume.GetTransform().localPosition = spot.position;
    volume.GetTransform().localRotation = Facing(spot.direction);
    volume.SetLayer(2);
    volume.AddComponent<BoxCollider>(BoxColliderDesc{.size = hint.size, .isTrigger = true});
    auto& trigger = volume.AddComponent<OnboardingStartStopTrigger>();
    trigger.startType = OnboardingStartStopTrigger::StartType::StartByTrigger;
    trigger.onBoardingType = hint.kind;
  }
}

}  // namespace

void ClosedThrottle::OnCreate() {
  if (auto* axes = GetRuntime().Service<VirtualAxes>()) axes->SetAxis("Speed", 0.0f);
}

void AddLevelStory(Scene& scene, Entity& level, const LevelStory& story) {
  auto* manager = level.GetComponent<LevelManager>();
  if (!manager || manager->CheckPoints.empty()) return;
  if (story.closedThrottle) level.AddComponent<ClosedThrottle>();
  AddHints(scene, level, *manager, story);
}

}  // namespace sky
