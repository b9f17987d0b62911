/*
 * Turns the propeller a little further each frame in proportion to the throttle, and uses the same
 * throttle reading to choose between solid blades and blur disc. The flight model and both
 * renderers are looked up once on creation; without a flight model the frame does nothing.
 * Renderers are touched only when the computed stage differs from the one last shown.
 */
#include "flight/aeroplane_propeller_animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/scene/entity.h"
#include "platform/time/time.h"

namespace sky {

int AeroplanePropellerAnimator::BlurStage(float throttle, float blurStart, float blurEnd, int textureCount) {
  // With no blur textures there is no stage to show; without this guard the stage would be -1.
  if (textureCount < 2 || throttle <= blurStart) return 0;
  const float span = blurEnd - blurStart;
  const float q = span != 0.0f ? std::clamp((throttle - blurStart) / span, 0.0f, 1.0f) : 0.0f;
  // Rounding down delays the first blur past blurStart: with 3 textures and 0.25 to 0.5, throttle
  // 0.3 gives 0.4 and stage 0, 0.375 gives stage 1, and 0.5 gives stage 2, the last valid index.
  return static_cast<int>(std::floor(q * static_cast<float>(textureCount - 1)));
}

void AeroplanePropellerAnimator::OnCreate() {
  m_Plane = GetEntity().GetComponent<AeroplaneController>();
  if (m_PropellorModel) m_PropellorModelRenderer = m_PropellorModel->GetComponent<MeshRenderer>();
  if (m_PropellorBlur) {
    m_PropellorBlurRenderer = m_PropellorBlur->GetComponent<MeshRenderer>();
    if (m_PropellorModel) m_PropellorBlur->SetParent(m_PropellorModel.Get());
  }
}

void AeroplanePropellerAnimator::OnFrame() {
  if (!m_Plane) return;
  const float throttle = m_Plane->Throttle();
  if (Entity* propeller = m_PropellorModel.Get()) {
    const float degrees = m_MaxRpm * throttle * GetTime().DeltaTime() * k_RpmToDps;
    if (!m_SpinMade || std::bit_cast<std::uint32_t>(degrees) != std::bit_cast<std::uint32_t>(m_SpinDegrees)) {
      m_SpinMade = true;
      m_SpinDegrees = degrees;
      m_Spin = Transform::FromEuler({0.0f, 0.0f, degrees});
    }
    // Transform::Rotate in local space, with the turn made above.
    glm::quat& local = propeller->GetTransform().localRotation;
    // Normalizing each frame keeps rounding errors from building up in a rotation that is
    // multiplied onto itself endlessly.
    local = glm::normalize(local * m_Spin);
  }
  const int stage = BlurStage(throttle, m_ThrottleBlurStart, m_ThrottleBlurEnd,
                              static_cast<int>(m_PropellorBlurTextures.size()));
  // The state starts at -1, which BlurStage does not return here, so the first frame sets both
  // renderers.
  if (stage != m_PropellorBlurState) ShowStage(stage);
}

void AeroplanePropellerAnimator::ShowStage(int stage) {
  m_PropellorBlurState = stage;
  const bool blurred = stage > 0;
  if (m_PropellorModelRenderer) m_PropellorModelRenderer->SetEnabled(!blurred);
  if (m_PropellorBlurRenderer) {
    m_PropellorBlurRenderer->SetEnabled(blurred);
    // The disc's own material copy, so other aircraft sharing the material keep their blur.
    if (blurred) m_PropellorBlurRenderer->MaterialInstance().mainTexture = m_PropellorBlurTextures[stage];
  }
}

}  // namespace sky
