#pragma once
// Picks the quality tier from the device's memory once, when first enabled. The lowest tiers with
// extra settings drop per-pixel lights and shrink textures; the 1 GB tier also renders at 70 %.

#include "platform/scene/component.h"

namespace sky {

struct QualityTier {
  int qualityLevel = 0;
  int masterTextureLimit = -1;   // -1: unchanged
  int pixelLightCount = -1;      // -1: unchanged
  bool scaleResolution = false;  // width and height times 0.7, truncated, full screen
};

// The tier for a memory size in MB. 1200 counts as tier 1, 2049 and 4100 as tier 3.
QualityTier QualityTierForMemory(int memoryMb);

class QualityChecks : public Component {
public:
  void OnEnable() override;

private:
  bool applied_ = false;
};

}  // namespace sky
