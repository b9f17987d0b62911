#pragma once
// Drives the entity of an output Camera from the virtual cameras. The live virtual camera is the
// enabled one of highest priority (ties: the most recently enabled). When the live camera
// changes, the brain blends from what it showed to the new camera over the default blend (or
// cuts). The virtual cameras are updated in the physics step or after the frame's late updates
// as updateMethod says, and the blend advances on blendUpdateMethod's clock; the CameraRigSystem
// calls the brain at both points.

#include <cstdint>
#include <vector>

#include "platform/camera/camera_state.h"
#include "platform/camera/virtual_camera_base.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sky {

class Camera;

enum class CameraUpdateMethod {
  PhysicsStep,  // in each physics step, after the simulation (follows physics-driven targets smoothly)
  AfterFrame,   // once a frame, after every component's late update
};

struct CameraBlendDefinition {
  enum class Style { Cut, EaseInOut, EaseIn, EaseOut, Linear };
  Style style = Style::EaseInOut;
  float duration = 2.0f;  // seconds; a cut ignores it
};

class CameraBrain : public Component {
public:
  CameraUpdateMethod updateMethod = CameraUpdateMethod::AfterFrame;
  CameraUpdateMethod blendUpdateMethod = CameraUpdateMethod::AfterFrame;
  CameraBlendDefinition defaultBlend;
  bool ignoreTimeScale = false;  // late updates step by real time (cameras move while paused)

  // The camera shown (or blended to), or null when none is enabled.
  VirtualCameraBase* ActiveVirtualCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }
  // 0..1 through the current blend (1 when not blending).
  float BlendProgress() const;
  // What the output camera shows.
  const CameraState& OutputState() const { return output_; }

  // Rig system only: one update at `phase` covering dt seconds.
  void Step(CameraUpdateMethod phase, float dt);

private:
  VirtualCameraBase* ChooseLive();
  float Eased(float t) const;
  void Apply();

  // The live choice is made among the enabled virtual cameras and stands until a camera is
  // enabled (VirtualCameraBase::LatestActivation moves) or one it chose among stops being live or
  // reads another priority; only then are the scenes searched again. While the structure stamp
  // reads choiceStamp_, no candidate can have stopped being live, so only priorities are read.
  struct Candidate {
    Ref<VirtualCameraBase> camera;
    const VirtualCameraBase* seen = nullptr;  // the same camera, safe to read while choiceStamp_ holds
    int priority = 0;
  };
  bool ChoiceStands();
  std::vector<Candidate> candidates_;
  VirtualCameraBase* chosen_ = nullptr;  // one of the candidates (or null): alive while the choice stands
  long long choiceActivation_ = 0;
  std::uint64_t choiceStamp_ = 0;
  bool choiceMade_ = false;
  // The output Camera on this entity (or null), looked up again when the structure stamp moves:
  // until then it can be neither destroyed nor deleted.
  Camera* outputCamera_ = nullptr;
  std::uint64_t outputAt_ = 0;
  bool outputFound_ = false;

  Ref<VirtualCameraBase> live_;
  Ref<VirtualCameraBase> from_;  // the camera blended from; empty: fromState_ is a snapshot
  CameraState fromState_;
  CameraBlendDefinition::Style blendStyle_ = CameraBlendDefinition::Style::EaseInOut;
  float blendDuration_ = 0.0f;
  float blendElapsed_ = 0.0f;
  bool blending_ = false;
  bool haveOutput_ = false;
  CameraState output_;
};

}  // namespace sky
