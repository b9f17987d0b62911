#include "platform/camera/camera_rig_system.h"

#include "platform/camera/camera_brain.h"

namespace sky {

CameraRigSystem::CameraRigSystem(Runtime& runtime) : runtime_(runtime) { runtime_.AddSystem(*this); }

CameraRigSystem::~CameraRigSystem() { runtime_.RemoveSystem(*this); }

void CameraRigSystem::PhysicsStep(float stepSeconds) {
  for (CameraBrain* brain : runtime_.FindAll<CameraBrain>()) {
    if (brain->IsActiveAndEnabled()) brain->Step(CameraUpdateMethod::PhysicsStep, stepSeconds);
  }
}

void CameraRigSystem::AfterLateFrame() {
  const Time& time = runtime_.GetTime();
  for (CameraBrain* brain : runtime_.FindAll<CameraBrain>()) {
    if (!brain->IsActiveAndEnabled()) continue;
    brain->Step(CameraUpdateMethod::AfterFrame, brain->ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime());
  }
}

}  // namespace sky
