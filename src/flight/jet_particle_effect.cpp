/*
 * Scales a particle effect's start settings with the aircraft's throttle. OnStart keeps the
 * effect's initial values, and OnFrame works out each frame's settings from those kept values, not
 * from the current ones, so the scaling does not build up from frame to frame.
 */
#include "flight/jet_particle_effect.h"

#include <algorithm>

#include "flight/aeroplane_parent.h"
#include "platform/scene/entity.h"

namespace sky {

JetParticleEffect::Exhaust JetParticleEffect::ExhaustAt(float throttle, float originalLifetime,
                                                        float originalStartSize,
                                                        const glm::vec4& originalStartColor,
                                                        const glm::vec4& minColour) {
  // At throttle 0.5 the lifetime is halved, the size is 0.3 + 0.35 = 0.65 of the original and the
  // colour lies midway between minColour and the original.
  const float t = std::clamp(throttle, 0.0f, 1.0f);
  return {originalLifetime * t, originalStartSize * (0.3f + 0.7f * t),
          minColour + (originalStartColor - minColour) * t};
}

AeroplaneController* JetParticleEffect::FindAeroplaneParent() { return FindAeroplaneParentOrDisable(*this); }

void JetParticleEffect::OnStart() {
  m_Jet = FindAeroplaneParent();
  m_System = GetEntity().GetComponent<ParticleEffect>();
  if (m_System) {
    m_OriginalLifetime = m_System->startLifetime;
    m_OriginalStartSize = m_System->startSize;
    m_OriginalStartColor = m_System->startColor;
  }
}

void JetParticleEffect::OnFrame() {
  if (!m_Jet || !m_System) return;
  const Exhaust exhaust =
      ExhaustAt(m_Jet->Throttle(), m_OriginalLifetime, m_OriginalStartSize, m_OriginalStartColor, minColour);
  m_System->startLifetime = exhaust.startLifetime;
  m_System->startSize = exhaust.startSize;
  m_System->startColor = exhaust.startColor;
}

}  // namespace sky
