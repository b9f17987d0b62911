/*
 * Passes the active, enabled camera brains two kinds of step: the fixed step's seconds during
 * physics, and the frame's seconds once late updates are done.
 */
#include "platform/camera/camera_rig_system.h"

#include "platform/camera/camera_brain.h"

namespace sky {

CameraRigSystem::CameraRigSystem(Runtime& runtime) : runtime_(runtime) { runtime_.AddSystem(*this); }

CameraRigSystem::~CameraRigSystem() { runtime_.RemoveSystem(*this); }

void CameraRigSystem::PhysicsStep(float stepSeconds) {
  runtime_.ForEachActive<CameraBrain>([stepSeconds](CameraBrain& brain) {
    if (brain.IsActiveAndEnabled()) brain.Step(CameraUpdateMethod::PhysicsStep, stepSeconds);
  });
}

void CameraRigSystem::AfterLateFrame() {
  const Time& time = runtime_.GetTime();
  runtime_.ForEachActive<CameraBrain>([&time](CameraBrain& brain) {
    if (!brain.IsActiveAndEnabled()) return;
    // With ignoreTimeScale the brain gets unscaled seconds, so slowed game time does not slow its
    // steps.
    brain.Step(CameraUpdateMethod::AfterFrame,
               brain.ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime());
  });
}

}  // namespace sky
