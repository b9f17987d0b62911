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

bool VirtualCameraBase::Aim(CameraState& state, float) {
  const Entity* aimed = lookAt.Get();
  if (!aimed) return false;
  const glm::vec3 direction = aimed->GetTransform().Position() - state.rawPosition;
  if (glm::dot(direction, direction) < 1e-10f) return false;
  state.rawOrientation = Transform::LookRotation(direction, {0.0f, 1.0f, 0.0f});
  return true;
}

void VirtualCameraBase::UpdateCameraState(float dt) {
  if (!stateValid_) dt = -1.0f;
  Transform& own = GetTransform();
  CameraState state;
  state.lens = lens;
  if (HasExtensions()) {
    // Extensions see the state after every stage and may move the entity: the stages start from
    // the entity's pose as it was before any of them.
    state.rawPosition = own.Position();
    state.rawOrientation = own.Rotation();
    Body(state, dt);
    RunExtensions(CameraStage::Body, state, dt);
    Aim(state, dt);
    RunExtensions(CameraStage::Aim, state, dt);
    RunExtensions(CameraStage::Noise, state, dt);
    RunExtensions(CameraStage::Finalize, state, dt);
  } else {
    // Most updates replace both: the entity's pose is read only where Body or Aim leave it.
    if (!Body(state, dt)) state.rawPosition = own.Position();
    if (!Aim(state, dt)) state.rawOrientation = own.Rotation();
  }
  state_ = state;
  stateValid_ = true;
  own.SetPosition(state.rawPosition);
  own.SetRotation(state.rawOrientation);
}

bool VirtualCameraBase::HasExtensions() {
  if (!extensionsSeen_ || extensionsAt_ != StructureStamp()) {
    hasExtensions_ = false;
    for (const auto& owned : GetEntity().Components()) {
      if (CastTo<CameraExtension>(owned.get())) hasExtensions_ = true;
    }
    extensionsAt_ = StructureStamp();
    extensionsSeen_ = true;
  }
  return hasExtensions_;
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
