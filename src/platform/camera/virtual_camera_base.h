#pragma once
// Base of the rig's virtual cameras. A virtual camera computes where a camera would be (its
// state) each time the brain updates it, in stages: body (position), aim (orientation), noise
// (none here) and finalize. Components on the same entity that implement CameraExtension are
// called after each stage and may change the state (pin a coordinate, for instance). The camera
// also places its own entity at the computed pose.
//
// The brain shows the live camera: the enabled one of highest priority, the most recently
// enabled one among equals.

#include <cstdint>

#include "platform/camera/camera_state.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sky {

class Entity;
class VirtualCameraBase;

class CameraExtension {
public:
  virtual ~CameraExtension() = default;
  // After `stage` of `camera`'s update; dt is the update's seconds (negative: a snap, no damping).
  virtual void PostPipelineStage(VirtualCameraBase& camera, CameraStage stage, CameraState& state,
                                 float dt) = 0;
};

class VirtualCameraBase : public Component {
public:
  int priority = 10;
  CameraLens lens;
  Ref<Entity> follow;  // what the body moves with
  Ref<Entity> lookAt;  // what the aim points at

  // The state of the last update.
  const CameraState& State() const { return state_; }
  // Activation order: larger is more recent.
  long long ActivationOrder() const { return activation_; }
  // The activation order of the camera enabled last, over all cameras: while it reads the same,
  // no camera has been enabled.
  static long long LatestActivation();

  // Brain only: computes the state for a step of dt seconds; dt < 0 snaps (no damping), as on
  // the first update after the camera was enabled.
  void UpdateCameraState(float dt);
  // Brain only: the next update snaps instead of damping from the last state.
  void InvalidateState() { stateValid_ = false; }

  // Subclasses that override it call it: it numbers the activation.
  void OnEnable() override;

protected:
  // Position of this update (the orientation is Aim's). Returns false when it leaves the position
  // alone: the camera then stays where its entity is.
  virtual bool Body(CameraState& state, float dt) = 0;
  // Orientation of this update. Returns false when it leaves it alone: the camera then keeps its
  // entity's orientation.
  virtual bool Aim(CameraState& state, float dt);
  // True once a state has been computed since the camera was enabled.
  bool StateValid() const { return stateValid_; }

private:
  bool HasExtensions();
  void RunExtensions(CameraStage stage, CameraState& state, float dt);

  CameraState state_;
  // Whether the entity carries any CameraExtension, as of the structure stamp extensionsAt_ (a
  // component added or destroyed moves it); most cameras carry none and skip the search.
  std::uint64_t extensionsAt_ = 0;
  bool extensionsSeen_ = false;
  bool hasExtensions_ = false;
  bool stateValid_ = false;
  long long activation_ = 0;
};

}  // namespace sky
