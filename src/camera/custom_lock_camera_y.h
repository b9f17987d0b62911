#pragma once
// A camera-rig extension that pins its camera at one world height, whatever the camera follows:
// after the last stage of each update the camera's height is set to m_YPosition.

#include "platform/camera/virtual_camera_base.h"
#include "platform/scene/component.h"

namespace sky {

class CustomLockCameraY : public Component, public CameraExtension {
public:
  float m_YPosition = 10.0f;  // world height of the camera, metres

  // Called by the rig after every stage of its camera; only the final stage is changed.
  void PostPipelineStage(VirtualCameraBase& camera, CameraStage stage, CameraState& state, float dt) override;
};

}  // namespace sky
