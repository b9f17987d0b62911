/*
 * Follows a target with a damped frame and a damped position, then aims from the result. Body
 * first turns frame_ towards the frame the binding mode asks for, then moves position_ towards the
 * offset in that turned frame. Both carry over from update to update, and a negative dt sets them
 * outright. Aim relies on Body having run, as it reads the new position and may take its up
 * direction from frame_.
 */
#include "platform/camera/virtual_camera.h"

#include <array>
#include <cmath>

#include "platform/scene/entity.h"
#include "platform/scene/transform.h"

namespace sky {
namespace {

// A turn of 350 degrees becomes -10, so damping closes the gap the short way round.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

glm::quat VirtualCamera::TargetFrame(const glm::quat& rotation) const {
  switch (transposer.bindingMode) {
    case BindingMode::LockToTarget:
      return rotation;
    case BindingMode::LockToTargetWithWorldUp: {
      glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
      forward.y = 0.0f;
      if (glm::dot(forward, forward) < 1e-8f) return frame_;  // pointing straight up: keep the last heading
      return Transform::LookRotation(forward, {0.0f, 1.0f, 0.0f});
    }
    case BindingMode::WorldSpace:
      return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  return rotation;
}

const VirtualCamera::DampShares& VirtualCamera::Shares(float dt) {
  const Transposer& t = transposer;
  const std::array<float, 7> key{dt,         t.pitchDamping, t.yawDamping, t.rollDamping,
                                 t.xDamping, t.yDamping,     t.zDamping};
  // An exact comparison is enough because the key holds copies of the same inputs. Any new input
  // to the shares must join the key, or stale shares would be returned.
  if (!shares_.made || shares_.key != key) {
    shares_.angle = {DampFraction(t.pitchDamping, dt), DampFraction(t.yawDamping, dt),
                     DampFraction(t.rollDamping, dt)};
    shares_.position = {DampFraction(t.xDamping, dt), DampFraction(t.yDamping, dt),
                        DampFraction(t.zDamping, dt)};
    shares_.key = key;
    shares_.made = true;
  }
  return shares_;
}

bool VirtualCamera::Body(CameraState& state, float dt) {
  const Entity* followed = follow.Get();
  if (!followed) return false;
  const Transform& followedPose = followed->GetTransform();
  const glm::vec3 target = followedPose.Position();
  const glm::quat wanted = TargetFrame(followedPose.Rotation());
  const DampShares* shares = dt < 0.0f ? nullptr : &Shares(dt);
  if (!shares) {
    // On a snap there is no usable earlier pose to lag behind, so the frame takes the target's at
    // once.
    frame_ = wanted;
  } else {
    // Turn the frame towards the target's by a share of the gap per axis.
    const glm::vec3 gap = Transform::ToEuler(glm::inverse(frame_) * wanted);
    const glm::vec3& share = shares->angle;
    const glm::vec3 step{Signed(gap.x) * share.x, Signed(gap.y) * share.y, Signed(gap.z) * share.z};
    frame_ = glm::normalize(frame_ * Transform::FromEuler(step));
  }
  const glm::vec3 desired = target + frame_ * transposer.followOffset;
  if (!shares) {
    position_ = desired;
  } else {
    // The gap is measured in the frame's own axes so that each damping time acts along its axis,
    // whichever way the frame points. With 1 s of damping and a 0.5 s step, a gap of 10 shrinks to
    // 1.
    glm::vec3 local = glm::inverse(frame_) * (desired - position_);
    const glm::vec3& share = shares->position;
    local.x *= share.x;
    local.y *= share.y;
    local.z *= share.z;
    position_ += frame_ * local;
  }
  // Damping continues from position_, not from the state, so what an extension does to the state
  // is not fed back into the next step.
  state.rawPosition = position_;
  return true;
}

bool VirtualCamera::Aim(CameraState& state, float) {
  const Entity* aimed = lookAt.Get();
  if (!aimed) return false;
  const glm::vec3 direction = aimed->GetTransform().Position() - state.rawPosition;
  if (glm::dot(direction, direction) < 1e-10f) return false;
  // A camera locked to a rolling aircraft rolls with it.
  const glm::vec3 up = transposer.bindingMode == BindingMode::LockToTarget && follow
                           ? frame_ * glm::vec3(0.0f, 1.0f, 0.0f)
                           : glm::vec3(0.0f, 1.0f, 0.0f);
  state.rawOrientation = Transform::LookRotation(direction, up);
  return true;
}

}  // namespace sky
