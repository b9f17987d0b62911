#pragma once
// Calls every enabled CameraBrain at its two update points: after each physics step's
// simulation (PhysicsStep) and after the frame's late updates (AfterFrame). Constructing it
// installs it in the runtime; destroying it removes it (destroy it before the runtime). Construct
// it after the physics system so that the fixed-step update sees the bodies already moved.

#include "platform/scene/runtime.h"

namespace sky {

class CameraRigSystem final : public RuntimeSystem {
public:
  explicit CameraRigSystem(Runtime& runtime);
  ~CameraRigSystem() override;
  CameraRigSystem(const CameraRigSystem&) = delete;
  CameraRigSystem& operator=(const CameraRigSystem&) = delete;

  void PhysicsStep(float stepSeconds) override;
  void AfterLateFrame() override;

private:
  Runtime& runtime_;
};

}  // namespace sky
