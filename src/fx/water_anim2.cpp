#include "fx/water_anim2.h"

#include <spdlog/spdlog.h>

#include "platform/scene/entity.h"

namespace sky {

void WaterAnim2::OnStart() {
  renderer_ = GetEntity().GetComponent<MeshRenderer>();
  if (fps <= 0) {
    spdlog::error("WaterAnim2 on '{}': fps is {}, must be above 0; the water stays still", GetEntity().Name(),
                  fps);
    return;
  }
  ScheduleRepeating("WaterStep", 0.0, 1.0 / fps, [this] { Step(); });
}

void WaterAnim2::Step() {
  ++counter;
  if (counter >= static_cast<int>(Textures.size())) counter = 0;
}

void WaterAnim2::OnFrame() {
  if (!renderer_ || counter < 0 || counter >= static_cast<int>(Textures.size())) return;
  Material& material = renderer_->MaterialInstance();
  material.mainTexture = Textures[counter];
  // A normal map list shorter than the textures skips the missing ones rather than reading past it.
  if (NormalMapOn && counter < static_cast<int>(NormalTextures.size()))
    material.SetTexture("_BumpMap", NormalTextures[counter]);
}

}  // namespace sky
