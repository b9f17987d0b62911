#pragma once
// An elapsed-time read-out: every second of real time, the game time since its scene was loaded as
// "HH:MM:SS" into the Text on its own object. It counts from the load even while hidden: shown
// again, it picks up the true elapsed time at once.

#include <optional>
#include <string>

#include "platform/scene/component.h"

namespace sky {

class Clock : public Component {
public:
  // "01:02:03" for 3723 s: whole hours (not limited to 24), minutes and seconds, two digits each.
  static std::string Format(double seconds);

  // The game time its scene was loaded at, set by the scene's builder when the clock starts hidden
  // (it is created only when first shown); left empty, the time it was created.
  std::optional<double> sceneLoadedAt;

  void OnCreate() override;
  void OnEnable() override;

private:
  Task Tick();
};

}  // namespace sky
