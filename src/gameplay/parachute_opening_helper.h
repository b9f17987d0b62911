#pragma once
// Opens a parachute by growing its object from nothing to targetScale over openDuration seconds of
// game time (it stops while paused).

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace sky {

class ParachuteOpeningHelper : public Component {
public:
  float openDuration = 2.0f;    // game seconds
  glm::vec3 targetScale{1.0f};  // local scale once open
  float startTime = 0.0f;       // game time it was first enabled

  void OnCreate() override;
  void OnFrame() override;

private:
  bool open_ = false;
};

}  // namespace sky
