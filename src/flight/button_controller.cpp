#include "flight/button_controller.h"

namespace sky {

void ButtonController::AutoLanding() {
  if (AeroplaneController* plane = aeroplaneController.Get()) plane->AutoLandingMechanism();
}

}  // namespace sky
