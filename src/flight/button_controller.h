#pragma once
// The flight interface's button handler. AutoLanding is bound to the automatic-landing button.

#include "flight/aeroplane_controller.h"
#include "platform/scene/component.h"

namespace sky {

class ButtonController : public Component {
public:
  Ref<AeroplaneController> aeroplaneController;  // the player's flight model, set in the scene

  // Hands the player's aircraft to the automatic pilot; nothing without a flight model.
  void AutoLanding();
};

}  // namespace sky
