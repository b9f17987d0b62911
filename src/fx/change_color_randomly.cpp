/*
 * Counts game time up to the interval, then draws three numbers from the seeded generator, so the
 * same seed repeats the same colours.
 */
#include "fx/change_color_randomly.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "platform/time/time.h"

namespace sky {

void ChangeColorRandomly::OnStart() { random_.seed(seed); }

void ChangeColorRandomly::OnFrame() {
  timer += GetTime().DeltaTime();
  if (timer < interval) return;
  // Time past the interval is dropped: with 0.3 s frames, a 2 s interval fires every 2.1 s.
  timer = 0.0f;
  auto* renderer = GetEntity().GetComponent<MeshRenderer>();
  if (!renderer) return;
  std::uniform_real_distribution<float> channel(0.0f, 1.0f);
  const float r = channel(random_);
  const float g = channel(random_);
  const float b = channel(random_);
  renderer->MaterialInstance().color = {r, g, b, 1.0f};
}

}  // namespace sky
