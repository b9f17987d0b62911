#pragma once
// Jet exhaust, on a particle effect below an aircraft: the flame lives longer, grows and takes its
// full colour as the throttle opens; at idle it has no lifetime and 30 % of its size.
#include "flight/aeroplane_controller.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"

namespace sky {

class JetParticleEffect : public Component {
public:
  glm::vec4 minColour{0.0f};  // start colour at zero throttle

  // The effect's start settings at throttle t (clamped to 0..1).
  struct Exhaust {
    float startLifetime;
    float startSize;
    glm::vec4 startColor;
  };
  static Exhaust ExhaustAt(float throttle, float originalLifetime, float originalStartSize,
                           const glm::vec4& originalStartColor, const glm::vec4& minColour);

  // The flight model on this object or above it; logs " AeroplaneContoller not found in object
  // hierarchy" and disables this component when there is none.
  AeroplaneController* FindAeroplaneParent();

  void OnStart() override;
  void OnFrame() override;

private:
  Ref<AeroplaneController> m_Jet;
  Ref<ParticleEffect> m_System;
  float m_OriginalStartSize = 0.0f;
  float m_OriginalLifetime = 0.0f;
  glm::vec4 m_OriginalStartColor{1.0f};
};

}  // namespace sky
