#pragma once
// The flight interface's button handler: the camera damping style, a direct aircraft choice, the
// return to the menu and the automatic landing.

#include <vector>

#include "flight/aeroplane_controller.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/component.h"

namespace sky {

class ButtonController : public Component {
public:
  static inline Ref<ButtonController> instance;  // the one instance, set when it starts
  std::vector<Ref<VirtualCamera>> Cameras;       // the aircraft's virtual cameras, set in the scene
  bool cameraStyle = false;                      // which of the two damping styles was set last
  Ref<AeroplaneController> aeroplaneController;  // the player's flight model, set in the scene

  // Toggles the follow damping of every camera between two styles. Set: x 5, pitch 2, yaw 2.
  // Clear: x 0 with pitch and yaw 5 and 3 (20 and 20 when the stored "Aircraft" value is 1).
  void changeCameraStyle();
  // Stores `num` under "Aircraft" and loads "GamePlay".
  void SelectAirCraft(int num);
  // Loads "MainMenu".
  void JumpToMainMenu();
  // Hands the player's aircraft to the automatic pilot; nothing without a flight model.
  void AutoLanding();

  void OnStart() override;
};

}  // namespace sky
