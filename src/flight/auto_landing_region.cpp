/*
 * Hides the button at start, then lets the trigger callbacks switch it for objects tagged
 * "Player"; a missing button is ignored.
 */
#include "flight/auto_landing_region.h"

#include "platform/scene/entity.h"

namespace sky {

void AutoLandingRegion::OnStart() {
  if (AutoLandingButton) AutoLandingButton->SetActive(false);
}

void AutoLandingRegion::OnTriggerStay(Entity& other) {
  if (other.CompareTag("Player") && AutoLandingButton) AutoLandingButton->SetActive(true);
}

void AutoLandingRegion::OnTriggerExit(Entity& other) {
  if (other.CompareTag("Player") && AutoLandingButton) AutoLandingButton->SetActive(false);
}

}  // namespace sky
