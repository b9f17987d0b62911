#include "gameplay/opening_pass.h"

#include <algorithm>
#include <cmath>

#include "flight/aeroplane_controller.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/time/time.h"

namespace sky {

bool PassOpening::Contains(const glm::vec3& point) const {
  switch (shape) {
    case Shape::Circle:
      return glm::length(glm::vec2(point - centre)) <= radius;
    case Shape::Rect:
      return std::abs(point.x - centre.x) <= halfSize.x && std::abs(point.y - centre.y) <= halfSize.y;
    case Shape::Column:
      return glm::length(glm::vec2(point.x - centre.x, point.z - centre.z)) <= radius &&
             point.y >= centre.y && point.y <= top;
  }
  return false;
}

float PassOpening::Reach() const {
  switch (shape) {
    case Shape::Circle:
    case Shape::Column:
      return radius;
    case Shape::Rect:
      return glm::length(halfSize);
  }
  return radius;
}

glm::vec3 OpeningPass::AimPoint() const {
  return glm::vec3(GetTransform().LocalToWorld() * glm::vec4(opening.centre, 1.0f));
}

void OpeningPass::OnEnable() {
  tracked_.clear();
  StartTask(Watch());
}

// After each step's simulation, as a trigger volume would hear it: a pass is known before any
// frame sees the aircraft beyond the opening.
Task OpeningPass::Watch() {
  while (true) {
    co_await NextPhysicsStep();
    Check();
  }
}

void OpeningPass::Check() {
  const glm::mat4 toLocal = GetTransform().WorldToLocal();
  // Collected first: a pass may switch this object, or the aircraft's controls, off. The list keeps
  // its room from step to step.
  std::vector<Entity*>& aircraft = aircraft_;
  aircraft.clear();
  GetRuntime().ForEachActive<AeroplaneController>([&](AeroplaneController& plane) {
    Entity& e = plane.GetEntity();
    if (e.CompareTag("Player") || e.CompareTag("Opponent")) aircraft.push_back(&e);
  });
  std::erase_if(tracked_, [](const Tracked& t) { return !t.aircraft; });
  for (Entity* e : aircraft) {
    const glm::vec3 now = glm::vec3(toLocal * glm::vec4(e->GetTransform().Position(), 1.0f));
    auto it = std::find_if(tracked_.begin(), tracked_.end(),
                           [&](const Tracked& t) { return t.aircraft.Get() == e; });
    if (it == tracked_.end()) {
      tracked_.push_back({e, now});
      continue;
    }
    const glm::vec3 before = it->previous;
    it->previous = now;
    // A jump (a turn-back or a reset puts the aircraft somewhere else) is no flight through.
    if (glm::length(now - before) > 10.0f * opening.Reach()) continue;
    bool passed = false;
    if (opening.shape == PassOpening::Shape::Column) {
      passed = opening.Contains(now) && !opening.Contains(before);
    } else {
      const float a = before.z - opening.centre.z;
      const float b = now.z - opening.centre.z;
      if ((a > 0.0f) == (b > 0.0f)) continue;
      const glm::vec3 crossing = before + (now - before) * (a / (a - b));
      passed = opening.Contains(crossing);
      if (!passed && e->CompareTag("Player") &&
          glm::length(glm::vec2(crossing - opening.centre)) <= missReach * opening.Reach()) {
        missedAt_ = GetTime().RealTime();
      }
    }
    if (passed) {
      Pass(*e);
      if (!GetEntity().ActiveInTree()) return;
    }
  }
}

void OpeningPass::Pass(Entity& aircraft) {
  ++passes_;
  Ref<Entity> self = &GetEntity();
  Ref<Entity> plane = &aircraft;
  self->SendTriggerEnter(aircraft);
  if (self && plane) plane->SendTriggerEnter(*self);
}

}  // namespace sky
