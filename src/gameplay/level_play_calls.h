#pragma once
// Small helpers shared by the level-play components: the outside calls that are skipped when
// their target is absent, and the speed and altitude read-out both level managers write.

#include <string>

#include "flight/aeroplane_controller.h"
#include "platform/scene/entity.h"

namespace sky {

// Sends an analytics event through the ad service, when there is one.
void LogLevelEvent(const std::string& name);
void ShowRectBanner();
void HideRectBanner();
void RequestInterstitial();
void PlayClickSound();
// Switches an optional object on or off.
inline void SetActiveIfSet(const Ref<Entity>& entity, bool active) {
  if (Entity* e = entity.Get()) e->SetActive(active);
}
// "<speed, one decimal> km/h" and "<altitude, one decimal> m" into the game manager's texts.
void WriteSpeedAndAltitude(const AeroplaneController& aircraft);
// Sets a named virtual input axis, when the input services exist.
void SetVirtualAxis(const char* name, float value);

}  // namespace sky
