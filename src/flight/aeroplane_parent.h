#pragma once
// How the exhaust effects, which sit on child objects of an aircraft model, find its flight model.
#include "flight/aeroplane_controller.h"
#include "platform/scene/entity.h"

namespace sky {

// Logged by an exhaust effect placed outside an aircraft (the text the game has always used).
inline constexpr const char* kAeroplaneNotFoundError = " AeroplaneContoller not found in object hierarchy";

// The first flight model on `from` or one of its ancestors; null when there is none.
AeroplaneController* FindAeroplaneInParents(const Entity& from);

// FindAeroplaneInParents for `component`'s entity; when none is found, logs kAeroplaneNotFoundError
// naming the object and disables `component`, so a misplaced effect stays still instead of failing
// every frame.
AeroplaneController* FindAeroplaneParentOrDisable(Component& component);

}  // namespace sky
