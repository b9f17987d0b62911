#pragma once
// How one component reaches another: by type, as a weak Ref that is empty when nothing matches
// and reads empty once the target is destroyed. The same call finds managers, the ad service,
// the sound controller and roles (interfaces a component implements alongside Component):
//   if (auto level = Find<FlightLevelManager>()) level->LevelFailed();
//   if (auto reveal = FindOn<ChestReveal>(panel)) reveal.As<Component>()->SetEnabled(false);
// Callers use the result at once and look again next time, so a scene change finds the new
// scene's instance. A one-instance manager (one with a static GetInstance returning Ref<T>) is
// found through its GetInstance, which applies the manager's duplicate rule.

#include <concepts>

#include "platform/scene/entity.h"
#include "platform/scene/ref.h"
#include "platform/scene/runtime.h"

namespace sky {

// The first active component of type T in the loaded scenes, in creation order; empty when there
// is none or no runtime is live.
template <typename T>
Ref<T> Find() {
  if constexpr (requires {
                  { T::GetInstance() } -> std::same_as<Ref<T>>;
                }) {
    return T::GetInstance();
  } else {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindFirstRef<T>() : Ref<T>{};
  }
}

// The first component of `entity` of type T, enabled or not (Entity::GetComponent); empty when
// it has none.
template <typename T>
Ref<T> FindOn(const Entity& entity) {
  return Ref<T>(entity.GetComponent<T>());
}

}  // namespace sky
