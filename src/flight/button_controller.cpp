/*
 * Handles button presses by changing camera damping, loading scenes or calling the flight model.
 */
#include "flight/button_controller.h"

#include "core/game_constants.h"
#include "core/player_data.h"
#include "platform/scene/runtime.h"

namespace sky {

// A later instance that starts replaces this one.
void ButtonController::OnStart() { instance = this; }

void ButtonController::changeCameraStyle() {
  // The flag's value before the toggle picks the damping: the first call, from false, sets x to 0
  // and leaves the flag true. The stored aircraft matters only in that direction.
  const bool wasSet = cameraStyle;
  const bool heavy = !wasSet && PlayerData().GetInt(keys::kAircraft, 0) == 1;
  for (const Ref<VirtualCamera>& camera : Cameras) {
    if (!camera) continue;
    Transposer& body = camera->transposer;
    if (wasSet) {
      body.xDamping = 5.0f;
      body.pitchDamping = 2.0f;
      body.yawDamping = 2.0f;
    } else {
      body.xDamping = 0.0f;
      body.pitchDamping = heavy ? 20.0f : 5.0f;
      body.yawDamping = heavy ? 20.0f : 3.0f;
    }
  }
  cameraStyle = !wasSet;
}

void ButtonController::SelectAirCraft(int num) {
  PlayerData().SetInt(keys::kAircraft, num);
  GetRuntime().Scenes().Load("GamePlay");
}

void ButtonController::JumpToMainMenu() { GetRuntime().Scenes().Load("MainMenu"); }

void ButtonController::AutoLanding() {
  if (AeroplaneController* plane = aeroplaneController.Get()) plane->AutoLandingMechanism();
}

}  // namespace sky
