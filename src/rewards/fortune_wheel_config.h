#pragma once
// The fortune wheel's prize list and tuning, one per scene (scene data).

#include <array>
#include <string>
#include <vector>

#include "platform/anim/curve.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "rewards/spinner_rewards.h"

namespace sky {

class FortuneWheelConfig : public Component {
public:
  std::vector<Ref<SpinnerRewards>> prizes = std::vector<Ref<SpinnerRewards>>(8);  // in segment order
  AudioClipPtr tingSound;                                           // a rim pin touching the pointer
  int speedMultiplier = 5;                                          // whole extra turns of a spin
  int duration = 5;                                                 // seconds of a spin
  bool timedTurn = false;                                           // declared; not read
  std::array<std::string, 2> illuminatiDots{};                      // light pictures: 0 off, 1 on
  Curve animationCurve = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);  // spin progress -> share of the angle
  Ref<Entity> WHEEL;                                                // declared; not read

  // The scene's config, found on first use and kept while it lives.
  static Ref<FortuneWheelConfig> Instance();
};

}  // namespace sky
