#pragma once
// Flies the --demo run without a player: through the splash (starting the game as soon as the
// profile panel opens) into the main menu, then, as the menu would, stores the learner course
// and its first level and loads the gameplay scene, where the automatic pilot flies the level
// through its checkpoints to the finish. It prints one result line and ends the run once the
// result panel shows its buttons; a flight that fails or never ends prints that and ends too.
//
//   demo result: completed stars=5 time=34.8 gold=100 xp=20 wings=1

#include <string>

#include "platform/scene/component.h"

namespace sky {

class DemoDirector : public Component {
public:
  double giveUpSeconds = 600.0;  // real seconds of the flight before the demo reports a failure

  void OnStart() override;

  // The result line for a finished flight.
  static std::string ResultLine(bool completed, int stars, float seconds, int gold, int xp, int wings);

private:
  Task Direct();
};

}  // namespace sky
