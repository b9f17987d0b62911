#pragma once
// Releases objects one after another in real time (so it runs while paused): each is switched on,
// detached into world space and, with useForce, thrown with a small random impulse. Disabling the
// component destroys every object of the list, released or not.

#include <vector>

#include "platform/scene/component.h"

namespace sky {

class DropItem : public Component {
public:
  std::vector<Ref<Entity>> Objects;  // released in list order
  float startDelay = 0.0f;           // real seconds before the first release
  float delayBetween = 0.0f;         // real seconds between releases
  bool useForce = true;              // throw each released object

  void OnCreate() override;  // starts the releases
  void OnDisable() override;

private:
  Task Release();
};

}  // namespace sky
