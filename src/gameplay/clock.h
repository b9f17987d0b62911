#pragma once
// An elapsed-time read-out: every second of real time, the game time since the clock was created
// (with its scene) as "HH:MM:SS" into the Text on its own object.

#include <string>

#include "platform/scene/component.h"

namespace sky {

class Clock : public Component {
public:
  // "01:02:03" for 3723 s: whole hours (not limited to 24), minutes and seconds, two digits each.
  static std::string Format(double seconds);

  void OnCreate() override;

private:
  Task Tick();
  double sceneStart_ = 0.0;
};

}  // namespace sky
