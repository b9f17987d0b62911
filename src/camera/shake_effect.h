#pragma once
// A short random shake of its object: each frame for shakeDuration seconds of game time the
// position gets a random offset of up to shakeMagnitude per axis. The offsets add up and the
// position is not restored afterwards.

#include "platform/scene/component.h"

namespace sky {

class ShakeEffect : public Component {
public:
  float shakeMagnitude = 0.1f;  // metres per axis per frame
  float shakeDuration = 0.5f;   // seconds of game time
  bool isShaking = false;

  // Starts a shake unless one is running.
  void StartShake();

private:
  Task Shake();
  TaskId shake_;
};

}  // namespace sky
