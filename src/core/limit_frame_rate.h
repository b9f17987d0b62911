#pragma once
// Hands the target frame rate to the frame loop when first enabled (headless runs ignore it).

#include "platform/scene/component.h"

namespace sky {

class LimitFrameRate : public Component {
public:
  int limitFrameRate = 90;  // frames per second

  void OnEnable() override;
};

}  // namespace sky
