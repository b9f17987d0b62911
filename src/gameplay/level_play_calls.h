#pragma once
// Small helpers shared by the level-play components: optional objects, the speed and altitude
// read-out both level managers write, and the virtual axes. (Ad, analytics and sound calls are
// ads:: in ads/ad_service.h and PlayButtonClick in audio/sound_controller.h.)

#include <string>

#include "flight/aeroplane_controller.h"
#include "platform/scene/entity.h"

namespace sky {

// Switches an optional object on or off.
inline void SetActiveIfSet(const Ref<Entity>& entity, bool active) {
  if (Entity* e = entity.Get()) e->SetActive(active);
}
// "<speed, one decimal> km/h" and "<altitude, one decimal> m" into the game manager's texts.
void WriteSpeedAndAltitude(const AeroplaneController& aircraft);
// Sets a named virtual input axis, when the input services exist.
void SetVirtualAxis(const char* name, float value);

}  // namespace sky
