#pragma once
// Counts an aircraft flying through the drawn opening of a ring, gate or mission point: the
// opening's shape is taken from the object's own drawn parts (content/mission_object_builder),
// so what the player aims at and what counts are one and the same. A pass is delivered as the
// trigger-enter a volume would send, to the object and to the aircraft, so the collectible, the
// mission point and the aircraft's own finish handling react exactly as to a trigger.

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tasks/task.h"

namespace sky {

class Entity;

// In the object's own axes (before its scale): x right, y up, z towards where the aircraft comes from.
struct PassOpening {
  enum class Shape {
    Circle,  // in the object's xy plane, flown through along z
    Rect,    // in the xy plane: `halfSize` either side of `centre`
    Column,  // an upright cylinder of `radius` from `centre` up to `top`, flown into
  };
  Shape shape = Shape::Circle;
  glm::vec3 centre{0.0f};
  float radius = 1.0f;
  glm::vec2 halfSize{1.0f};
  float top = 0.0f;

  // Whether a point of the opening's plane (object axes) lies inside it; for a column, a point in space.
  bool Contains(const glm::vec3& point) const;
  // The largest distance from the centre to the opening's edge, object axes.
  float Reach() const;
};

class OpeningPass : public Component {
public:
  PassOpening opening;
  // Crossing the opening's plane this many reaches from its centre and outside it is a miss
  // worth telling the player about; farther away the aircraft was not aiming at it.
  float missReach = 4.0f;

  // The middle of the opening in the world: where to aim (a column's is at its foot).
  glm::vec3 AimPoint() const;
  // Real time of the player's last miss; negative before any.
  double MissedAt() const { return missedAt_; }
  // How many times an aircraft has passed through it.
  int Passes() const { return passes_; }

  void OnEnable() override;

private:
  struct Tracked {
    Ref<Entity> aircraft;
    glm::vec3 previous{0.0f};  // object axes, last step
  };
  Task Watch();
  void Check();
  void Pass(Entity& aircraft);
  std::vector<Tracked> tracked_;
  std::vector<Entity*> aircraft_;  // Check's list of the aircraft this step
  double missedAt_ = -1.0;
  int passes_ = 0;
};

}  // namespace sky
