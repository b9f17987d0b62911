#pragma once
// A trigger volume of a level that shows the automatic-landing button while the player's aircraft
// stays inside it, and hides it when the aircraft leaves. Entering alone shows nothing.

#include "platform/scene/component.h"

namespace sky {

class AutoLandingRegion : public Component {
public:
  Ref<Entity> AutoLandingButton;

  void OnStart() override;
  void OnTriggerStay(Entity& other) override;
  void OnTriggerExit(Entity& other) override;
};

}  // namespace sky
