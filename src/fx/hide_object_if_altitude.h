#pragma once
// Terrain pieces (cliffs) drawn only while the player's aircraft is inside this volume. One per
// scene: a second one destroys its own object when created.
#include "platform/scene/entity.h"

namespace sky {

class HideObjectIfAltitude : public Component {
public:
  Ref<Entity> Cliffs;

  // The live one in the loaded scenes (empty when there is none).
  static Ref<HideObjectIfAltitude> instance;

  void showCliffs();
  void hideCliffs();

  void OnCreate() override;
  void OnDestroy() override;
  void OnTriggerEnter(Entity& other) override;
  void OnTriggerExit(Entity& other) override;
};

}  // namespace sky
