#include "core/quality_checks.h"

#include <spdlog/spdlog.h>

#include "platform/scene/runtime.h"

namespace sky {

QualityTier QualityTierForMemory(int memoryMb) {
  if (memoryMb <= 1024) return {.qualityLevel = 0};
  if (memoryMb <= 1200)
    return {.qualityLevel = 1, .masterTextureLimit = 3, .pixelLightCount = 0, .scaleResolution = true};
  if (memoryMb <= 2048) return {.qualityLevel = 2, .masterTextureLimit = 2, .pixelLightCount = 0};
  if (memoryMb <= 4100) return {.qualityLevel = 3};
  return {.qualityLevel = 4};
}

void QualityChecks::OnEnable() {
  if (applied_) return;  // chosen once; not revisited when the resolution changes later
  applied_ = true;
  EngineSettings& settings = GetRuntime().Settings();
  const QualityTier tier = QualityTierForMemory(settings.deviceMemoryMb);
  // Texture limit and light count go in before the level, as the level applies them.
  if (tier.masterTextureLimit >= 0) settings.masterTextureLimit = tier.masterTextureLimit;
  if (tier.pixelLightCount >= 0) settings.pixelLightCount = tier.pixelLightCount;
  settings.qualityLevel = tier.qualityLevel;
  if (tier.scaleResolution) {
    settings.SetResolution(static_cast<int>(settings.screenWidth * 0.7f),
                           static_cast<int>(settings.screenHeight * 0.7f), true);
  }
  spdlog::info("quality level {} for {} MB of memory", tier.qualityLevel, settings.deviceMemoryMb);
}

}  // namespace sky
