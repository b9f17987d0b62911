#pragma once
// The speed of a race opponent flown along its track: while the race runs it speeds up or slows
// down at `acceleration` within minSpeed..maxSpeed, as ObjectPositionChecker says, and drives its
// dolly cart at that speed. The first step of a race already raises it to the minimum.

#include "platform/camera/dolly_cart.h"
#include "platform/scene/component.h"
#include "story/story_roles.h"

namespace sky {

class DollySpeedManager : public Component, public RaceSpeed {
public:
  // ---- Scene values ----
  float maxSpeed = 150.0f;    // m/s
  float minSpeed = 50.0f;     // m/s
  float acceleration = 1.0f;  // m/s per second

  // ---- State ----
  Ref<DollyCart> dollyCart;  // found on the same object at start
  bool upOrDown = false;     // true: speeding up; false: slowing down
  float speed = 0.0f;
  bool StartRace = false;

  // speed after one change of `dt` seconds, clamped (a maximum below the minimum gives the minimum
  // for any speed below it and the maximum otherwise: the minimum is tested first).
  static float Next(float speed, bool upOrDown, float acceleration, float dt, float minSpeed, float maxSpeed);

  void SetStartRace(bool start) override { StartRace = start; }

  void OnStart() override;
  void OnPhysicsStep() override;
};

}  // namespace sky
