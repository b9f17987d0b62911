/*
 * One task does the whole sequence, so both entry points only start it; empty references in the
 * list are skipped on each pass.
 */
#include "fx/activate_deactivate.h"

namespace sky {

void ActivateDeactivate::startByCall() { StartTask(Run()); }

void ActivateDeactivate::OnStart() {
  if (activateAtStart) StartTask(Run());
}

Task ActivateDeactivate::Run() {
  co_await RealSeconds(startDelay);
  for (const Ref<Entity>& object : Objects) {
    if (object) object->SetActive(true);
  }
  co_await RealSeconds(delayBetween);
  for (const Ref<Entity>& object : Objects) {
    if (object) object->SetActive(false);
  }
}

}  // namespace sky
