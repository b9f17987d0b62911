#pragma once
// Moves its entity along a DollyTrack: `position` is a distance along the track, advanced by
// `speed` units a second in the chosen update and held at the ends of an open track (so a
// cart's position equals the track's length once it has arrived). The entity is placed and
// turned to the track at that distance.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sky {

class DollyTrack;

class DollyCart : public Component {
public:
  enum class UpdateMethod { PhysicsStep, Frame, AfterFrame };

  Ref<DollyTrack> track;  // empty: the cart stays where it is
  float position = 0.0f;  // distance units along the track
  float speed = 0.0f;     // distance units per second (game time)
  UpdateMethod updateMethod = UpdateMethod::PhysicsStep;

  // True once an open track's end has been reached.
  bool AtEnd() const;
  // Places the entity at `position` now.
  void Place();

  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnLateFrame() override;

private:
  void Advance(float dt);
};

}  // namespace sky
