/*
 * Looks up the main camera once and hands it, or null, to each active and enabled component that
 * prepares drawing.
 */
#include "platform/render/draw_preparation.h"

#include "platform/render/camera.h"
#include "platform/scene/runtime.h"

namespace sky {

void PrepareForDrawing(Runtime& runtime) {
  const Camera* camera = Camera::Main(runtime);
  runtime.ForEachActive<PreparedForDrawing>([camera](PreparedForDrawing& component) {
    if (component.IsActiveAndEnabled()) component.PrepareForDrawing(camera);
  });
}

}  // namespace sky
