#pragma once
// Base of the one-instance managers. GetInstance finds the scene's instance by type, so nothing
// registers itself and the first call after a scene change finds the new scene's manager:
//   1. No stored instance (or it was destroyed): store and return the first active T (may be empty).
//   2. Otherwise, if the first active T is another object, destroy that duplicate; return the stored one.
// Callers test the result: `if (auto gm = GameManager::GetInstance()) gm->HideControls();`

#include "platform/scene/ref.h"
#include "platform/scene/runtime.h"

namespace sky {

template <typename T>
class Singleton : public Component {
public:
  static Ref<T> GetInstance() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return {};
    if (!instance_) {
      instance_ = runtime->FindFirst<T>();
      return instance_;
    }
    T* found = runtime->FindFirst<T>();
    // Only the duplicate component goes: its entity may carry unrelated parts of the scene.
    if (found && found != instance_.Get()) runtime->Destroy(*found);
    return instance_;
  }

protected:
  Singleton() = default;

private:
  static inline Ref<T> instance_;
};

}  // namespace sky
