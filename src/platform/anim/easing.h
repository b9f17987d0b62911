#pragma once
// Easing functions for tweens and timed moves: each maps progress t in [0, 1] to an eased
// fraction that starts at 0 and ends at 1 (the back, elastic and bounce families overshoot or
// bounce in between).

namespace sky {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased fraction for progress t; t is clamped to [0, 1] first.
float EaseValue(Ease ease, float t);

}  // namespace sky
