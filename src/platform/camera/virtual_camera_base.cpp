#include "platform/camera/virtual_camera_base.h"

#include "platform/scene/entity.h"
#include "platform/scene/transform.h"

namespace sky {
namespace {
long long activationCounter = 0;
}

long long VirtualCameraBase::LatestActivation() { return activationCounter; }

void VirtualCameraBase::OnEnable() {
  activation_ = ++activationCounter;
  stateValid_ = false;
}

void VirtualCameraBase::Aim(CameraState& state, float) {
  if (!lookAt) return;
  const glm::vec3 direction = lookAt->GetTransform().Position() - state.rawPosition;
  if (glm::dot(direction, direction) < 1e-10f) return;
  state.rawOrientation = Transform::LookRotation(direction, {0.0f, 1.0f, 0.0f});
}

void VirtualCameraBase::UpdateCameraState(float dt) {
  if (!stateValid_) dt = -1.0f;
  Transform& own = GetTransform();
  CameraState state;
  state.rawPosition = own.Position();
  state.rawOrientation = own.Rotation();
  state.lens = lens;
  Body(state, dt);
  RunExtensions(CameraStage::Body, state, dt);
  Aim(state, dt);
  RunExtensions(CameraStage::Aim, state, dt);
  RunExtensions(CameraStage::Noise, state, dt);
  RunExtensions(CameraStage::Finalize, state, dt);
  state_ = state;
  stateValid_ = true;
  own.SetPosition(state.rawPosition);
  own.SetRotation(state.rawOrientation);
}

void VirtualCameraBase::RunExtensions(CameraStage stage, CameraState& state, float dt) {
  for (const auto& owned : GetEntity().Components()) {
    if (!owned->IsActiveAndEnabled()) continue;
    if (auto* extension = CastTo<CameraExtension>(owned.get())) {
      extension->PostPipelineStage(*this, stage, state, dt);
    }
  }
}

}  // namespace sky
