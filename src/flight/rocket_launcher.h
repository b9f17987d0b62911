#pragma once
// The player's rocket launcher, on the aircraft's root: while the button layout's axis "Rocket" is
// above 0 it launches a rocket from `launchPoint` every `tuning.reloadSeconds` of game time (the
// first at once). It does not launch while the game is frozen or once the aircraft is destroyed
// or has finished.
#include <glm/glm.hpp>
#include <limits>

#include "flight/rocket.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sky {

class RocketLauncher : public Component {
public:
  RocketTuning tuning;
  glm::vec3 launchPoint{0.0f};  // aircraft axes

  int Launched() const { return launched_; }
  // The rocket launched last; empty before the first and once it is gone.
  Rocket* LastRocket() const { return last_.Get(); }

  // Launches one rocket now, whatever the reload.
  Rocket& Fire();

  void OnFrame() override;

private:
  double nextShot_ = -std::numeric_limits<double>::infinity();  // game time
  bool held_ = false;                                           // held through the last launch
  int launched_ = 0;
  Ref<Rocket> last_;
};

}  // namespace sky
