#pragma once
// Flies the --demo run without a player: through the splash (starting the game as soon as the
// profile panel opens) into the main menu, then ends the run.

#include "platform/scene/component.h"

namespace sky {

class DemoDirector : public Component {
public:
  void OnStart() override;

private:
  Task Direct();
};

}  // namespace sky
