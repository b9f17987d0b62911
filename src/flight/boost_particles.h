#pragma once
// Swaps an aircraft's normal exhaust objects for its boost exhaust objects while it boosts, with
// whatever camera is in use (the flight model's own boost object shows with the chase views only).
#include <vector>

#include "flight/aeroplane_controller.h"
#include "platform/scene/component.h"

namespace sky {

class BoostParticles : public Component {
public:
  std::vector<Ref<Entity>> SimpleParticlesObjs;  // shown without boost
  std::vector<Ref<Entity>> BoostParticlesObjs;   // shown while boosting

  // The flight model on this object or above it; logs " AeroplaneContoller not found in object
  // hierarchy" and disables this component when there is none.
  AeroplaneController* FindAeroplaneParent();
  // Boost objects on, normal ones off.
  void ShowBoostParticle();
  // Normal objects on, boost ones off.
  void HideBoostParticle();

  void OnStart() override;
  void OnFrame() override;

private:
  Ref<AeroplaneController> m_Jet;
};

}  // namespace sky
