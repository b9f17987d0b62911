/*
 * Overwrites only the height, and only at Finalize, so earlier stages run undisturbed.
 */
#include "camera/custom_lock_camera_y.h"

namespace sky {

void CustomLockCameraY::PostPipelineStage(VirtualCameraBase&, CameraStage stage, CameraState& state, float) {
  if (stage == CameraStage::Finalize) state.rawPosition.y = m_YPosition;
}

}  // namespace sky
