/*
 * Looks for the flight model from an object up through its parents; a component that needs one is
 * disabled, with an error logged, when there is none.
 */
#include "flight/aeroplane_parent.h"

#include <spdlog/spdlog.h>

namespace sky {

AeroplaneController* FindAeroplaneInParents(const Entity& from) {
  return from.GetComponentInParent<AeroplaneController>();
}

AeroplaneController* FindAeroplaneParentOrDisable(Component& component) {
  AeroplaneController* plane = FindAeroplaneInParents(component.GetEntity());
  if (!plane) {
    spdlog::error("{} (object '{}')", kAeroplaneNotFoundError, component.GetEntity().Name());
    component.SetEnabled(false);
  }
  return plane;
}

}  // namespace sky
