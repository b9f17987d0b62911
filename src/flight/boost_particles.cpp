/*
 * Looks up the flight model once at start, then picks one of two sets of exhaust objects from its
 * boost value each frame.
 */
#include "flight/boost_particles.h"

#include "flight/aeroplane_parent.h"
#include "platform/scene/entity.h"

namespace sky {

namespace {
void SetAllActive(const std::vector<Ref<Entity>>& objects, bool active) {
  for (const Ref<Entity>& object : objects) {
    if (object) object->SetActive(active);
  }
}
}  // namespace

AeroplaneController* BoostParticles::FindAeroplaneParent() { return FindAeroplaneParentOrDisable(*this); }

void BoostParticles::ShowBoostParticle() {
  SetAllActive(SimpleParticlesObjs, false);
  SetAllActive(BoostParticlesObjs, true);
}

void BoostParticles::HideBoostParticle() {
  SetAllActive(BoostParticlesObjs, false);
  SetAllActive(SimpleParticlesObjs, true);
}

void BoostParticles::OnStart() { m_Jet = FindAeroplaneParent(); }

// The choice is applied again every frame, not just on a change, so an object switched elsewhere
// is put back.
void BoostParticles::OnFrame() {
  if (!m_Jet) return;
  if (m_Jet->Boost() > 0.0f) {
    ShowBoostParticle();
  } else {
    HideBoostParticle();
  }
}

}  // namespace sky
