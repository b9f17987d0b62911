/*
 * Trigger events from the player's aircraft switch the cliffs on and off, while create and destroy
 * keep the shared instance pointing at the one live component.
 */
#include "fx/hide_object_if_altitude.h"

#include "platform/scene/runtime.h"

namespace sky {

Ref<HideObjectIfAltitude> HideObjectIfAltitude::instance;

void HideObjectIfAltitude::showCliffs() {
  if (Cliffs) Cliffs->SetActive(true);
}

void HideObjectIfAltitude::hideCliffs() {
  if (Cliffs) Cliffs->SetActive(false);
}

void HideObjectIfAltitude::OnCreate() {
  if (instance && instance.Get() != this) {
    GetRuntime().Destroy(GetEntity());
    return;
  }
  instance = this;
}

void HideObjectIfAltitude::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the component that is still live.
  if (instance.Get() == this) instance.Reset();
}

void HideObjectIfAltitude::OnTriggerEnter(Entity& other) {
  if (other.CompareTag("Player")) showCliffs();
}

void HideObjectIfAltitude::OnTriggerExit(Entity& other) {
  if (other.CompareTag("Player")) hideCliffs();
}

}  // namespace sky
