#pragma once
// A virtual camera that follows a target at an offset and looks at another (or the same) target.
// The follow stage (the transposer) keeps the camera at `followOffset` in the target's frame;
// how that frame turns with the target is the binding mode. Damping makes the camera lag: the
// x, y and z damping smooth its position along the frame's axes, the pitch, yaw and roll damping
// smooth how fast the frame turns with the target, each in seconds to close 99% of a gap (0: rigid).
// Without a follow target the camera stays where its entity is; without a look-at target it
// keeps its entity's orientation.

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/virtual_camera_base.h"

namespace sky {

enum class BindingMode {
  LockToTarget,             // the offset turns with every rotation of the target
  LockToTargetWithWorldUp,  // only with the target's heading
  WorldSpace,               // not at all: the offset is in world axes
};

struct Transposer {
  BindingMode bindingMode = BindingMode::LockToTarget;
  glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
  float xDamping = 1.0f;
  float yDamping = 1.0f;
  float zDamping = 1.0f;
  float pitchDamping = 0.0f;
  float yawDamping = 0.0f;
  float rollDamping = 0.0f;
};

class VirtualCamera : public VirtualCameraBase {
public:
  Transposer transposer;

protected:
  bool Body(CameraState& state, float dt) override;
  bool Aim(CameraState& state, float dt) override;

private:
  // The shares of a gap that damping closes in a step of dt, per angle (pitch, yaw, roll) and per
  // axis (x, y, z). They depend on dt and the damping times alone, which hold from step to step,
  // so they are worked out again only when one of those reads differently.
  struct DampShares {
    std::array<float, 7> key{};  // dt, then the six damping times
    bool made = false;
    glm::vec3 angle{1.0f};
    glm::vec3 position{1.0f};
  };
  const DampShares& Shares(float dt);
  // The binding frame the target's world rotation asks for.
  glm::quat TargetFrame(const glm::quat& rotation) const;

  glm::quat frame_{1.0f, 0.0f, 0.0f, 0.0f};  // the damped binding frame
  glm::vec3 position_{0.0f};                 // the damped position, before extensions
  DampShares shares_;
};

}  // namespace sky
