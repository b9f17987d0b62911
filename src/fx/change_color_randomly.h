#pragma once
// Gives its own mesh a new random opaque colour every `interval` seconds of game time.
#include <random>

#include "platform/scene/component.h"

namespace sky {

class ChangeColorRandomly : public Component {
public:
  float interval = 2.0f;  // seconds of game time between colours
  float timer = 0.0f;     // seconds since the last change
  unsigned seed = 1;      // random sequence of the colours (taken at start)

  void OnStart() override;
  void OnFrame() override;

private:
  std::minstd_rand random_;
};

}  // namespace sky
