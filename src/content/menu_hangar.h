#pragma once
// The hangar panel: the aircraft's card (name, ratings, price), browse arrows, the select, buy and
// try buttons, the padlock, and the dialogs after a purchase and when the gold is short. The
// panel is transparent in the middle so the display stand shows through; built inactive.

#include <vector>

#include "menu/airplane_selection.h"
#include "platform/scene/scene.h"

namespace sky {

struct HangarDesc {
  std::vector<Airplane> airplanes{};  // in browsing order
  Entity* spawnPoint = nullptr;       // where the display models stand
  Entity* orbitCamera = nullptr;      // carries RotateAroundCamera
};

AirplaneSelection& BuildHangarPanel(Scene& scene, const HangarDesc& desc);

}  // namespace sky
