#pragma once
// The propeller of a propeller aircraft, on the aircraft's root next to its flight model: spins the
// solid propeller with the throttle and, above a throttle threshold, swaps it for a blurred disc
// whose texture gets stronger with the throttle.
#include <vector>

#include "flight/aeroplane_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace sky {

class AeroplanePropellerAnimator : public Component {
public:
  static constexpr float k_RpmToDps = 60.0f;  // turns per minute to degrees per second

  // ---- Scene values ----
  Ref<Entity> m_PropellorModel;  // the solid propeller (turns about its own forward axis)
  Ref<Entity> m_PropellorBlur;   // the blurred disc, made a child of the model when created
  std::vector<TexturePtr> m_PropellorBlurTextures;  // lightest blur first
  float m_ThrottleBlurStart = 0.25f;                // at or below this throttle the solid propeller shows
  float m_ThrottleBlurEnd = 0.5f;                   // from this throttle the strongest blur shows
  float m_MaxRpm = 2000.0f;

  // ---- State ----
  int m_PropellorBlurState = -1;  // blur stage last shown; -1 before the first frame

  // Blur stage for a throttle: 0 shows the solid propeller, n > 0 the disc with texture n. Start
  // equal to end gives 0; fewer than two textures never blur.
  static int BlurStage(float throttle, float blurStart, float blurEnd, int textureCount);

  void OnCreate() override;
  void OnFrame() override;

private:
  void ShowStage(int stage);

  Ref<AeroplaneController> m_Plane;
  // One frame's turn of the propeller and the angle it was made for: with a steady throttle and
  // frame time the angle repeats bit for bit, and so would the rotation made from it.
  bool m_SpinMade = false;
  float m_SpinDegrees = 0.0f;
  glm::quat m_Spin{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<MeshRenderer> m_PropellorModelRenderer;
  Ref<MeshRenderer> m_PropellorBlurRenderer;
};

}  // namespace sky
