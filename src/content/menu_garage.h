#pragma once
// The menu's 3D set: the sky and sun, the open-air display stand where aircraft models are shown,
// the main camera with its brain, the camera that shows the stand behind the loading screen and
// the hangar's orbit camera.

#include "platform/scene/scene.h"

namespace sky {

struct MenuGarage {
  Entity* garage = nullptr;           // the stand and its surroundings (built inactive)
  Entity* spawnPoint = nullptr;       // where models stand, facing the orbit camera's rest heading
  Entity* movementCamera = nullptr;   // built inactive
  Entity* selectionCamera = nullptr;  // FreeLookCamera + RotateAroundCamera, built inactive
  Entity* titleCamera = nullptr;      // RG_RotateAround over the title screen, built inactive; its
                                      // slidePanel is the title screen's to set
  Entity* mainCamera = nullptr;
};

MenuGarage BuildMenuGarage(Scene& scene);

}  // namespace sky
