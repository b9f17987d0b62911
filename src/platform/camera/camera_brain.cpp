/*
 * Picks the live virtual camera, works out the picture and writes it to this entity's transform
 * and Camera. Step keeps a fixed order: choose, start a blend or cut if the choice changed, update
 * the cameras on their phase, advance the blend clock on its own phase, then apply. The choice is
 * cached, so a quiet step costs a few comparisons. With no live camera, the last picture stays.
 */
#include "platform/camera/camera_brain.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

bool CameraBrain::ChoiceStands() {
  // A newly enabled camera is not among the candidates, so the loops below could not notice it;
  // only the activation count can.
  if (!choiceMade_ || choiceActivation_ != VirtualCameraBase::LatestActivation()) return false;
  if (choiceStamp_ == StructureStamp()) {
    // Nothing was enabled, disabled, activated, destroyed or deleted since the candidates were
    // last checked, so they are alive and live as they were: only a priority can have moved.
    for (const Candidate& c : candidates_) {
      if (c.seen->priority != c.priority) return false;
    }
    return true;
  }
  // The stamp moved, perhaps for an unrelated entity, so `seen` may dangle and the Refs are asked
  // instead. If all still hold, taking the new stamp puts later calls back on the short path.
  for (const Candidate& c : candidates_) {
    const VirtualCameraBase* camera = c.camera.Get();
    if (!camera || !camera->IsActiveAndEnabled() || camera->GetEntity().IsDestroyed() ||
        camera->priority != c.priority) {
      return false;
    }
  }
  choiceStamp_ = StructureStamp();
  return true;
}

VirtualCameraBase* CameraBrain::ChooseLive() {
  if (ChoiceStands()) return chosen_;
  candidates_.clear();
  VirtualCameraBase* best = nullptr;
  GetRuntime().ForEachActive<VirtualCameraBase>([this, &best](VirtualCameraBase& camera) {
    if (!camera.IsActiveAndEnabled()) return;
    candidates_.push_back({&camera, &camera, camera.priority});
    // Priorities 10, 20 and 20 with activation orders 3, 1 and 2 choose the last one.
    if (!best || camera.priority > best->priority ||
        (camera.priority == best->priority && camera.ActivationOrder() > best->ActivationOrder())) {
      best = &camera;
    }
  });
  chosen_ = best;
  choiceActivation_ = VirtualCameraBase::LatestActivation();
  choiceStamp_ = StructureStamp();
  choiceMade_ = true;
  return best;
}

float CameraBrain::BlendProgress() const {
  if (!blending_ || blendDuration_ <= 0.0f) return 1.0f;
  return std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
}

// Apart from Cut, each curve runs from 0 to 1, so a blend starts on the old picture and ends on
// the new. At t = 0.25, EaseIn gives 0.0625, EaseOut 0.4375 and EaseInOut about 0.156.
float CameraBrain::Eased(float t) const {
  using Style = CameraBlendDefinition::Style;
  switch (blendStyle_) {
    case Style::Cut:
      return 1.0f;
    case Style::Linear:
      return t;
    case Style::EaseIn:
      return t * t;
    case Style::EaseOut:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Style::EaseInOut:
      return t * t * (3.0f - 2.0f * t);
  }
  return t;
}

void CameraBrain::Step(CameraUpdateMethod phase, float dt) {
  VirtualCameraBase* live = ChooseLive();
  bool switched = false;
  if (live != live_.Get()) {
    // The first camera has no earlier picture to blend from, so it cuts in.
    const bool cut = !haveOutput_ || !live || defaultBlend.style == CameraBlendDefinition::Style::Cut ||
                     defaultBlend.duration <= 0.0f;
    if (cut) {
      blending_ = false;
      from_.Reset();
    } else {
      // Mid-blend, the picture on screen is a mix: blend on from a snapshot of it.
      from_ = blending_ ? nullptr : live_;
      // Taken even when from_ is set: it steps in whenever from_ reads null, also if that camera
      // goes away during the blend.
      fromState_ = output_;
      blendStyle_ = defaultBlend.style;
      blendDuration_ = defaultBlend.duration;
      blendElapsed_ = 0.0f;
      blending_ = true;
    }
    live_ = live;
    if (live) {
      // It may have moved while not shown: start where it is now, whatever the phase.
      live->InvalidateState();
      live->UpdateCameraState(dt);
    }
    switched = true;
  }
  if (!live) return;

  // A camera just switched to was already updated above; a second update would count dt twice.
  if (!switched && phase == updateMethod) {
    live->UpdateCameraState(dt);
    if (blending_ && from_) from_->UpdateCameraState(dt);
  }
  // The clock starts on a step after the switch, so the first blended picture has progress 0 and
  // matches the old one.
  if (blending_ && !switched && phase == blendUpdateMethod) {
    blendElapsed_ += dt;
    if (blendElapsed_ >= blendDuration_) {
      blending_ = false;
      from_.Reset();
    }
  }
  if (blending_) {
    const CameraState& from = from_ ? from_->State() : fromState_;
    output_ = BlendStates(from, live->State(), Eased(BlendProgress()));
  } else {
    output_ = live->State();
  }
  haveOutput_ = true;
  Apply();
}

void CameraBrain::Apply() {
  Transform& t = GetTransform();
  t.SetPosition(output_.rawPosition);
  t.SetRotation(output_.rawOrientation);
  // A missing Camera is remembered as null, which is why a separate flag says whether the lookup
  // was done.
  if (!outputFound_ || outputAt_ != StructureStamp()) {
    const Ref<Camera> found = GetEntity().GetComponent<Camera>();
    outputCamera_ = found.Get();
    outputAt_ = StructureStamp();
    outputFound_ = true;
  }
  if (Camera* camera = outputCamera_) {
    camera->fieldOfView = output_.lens.fieldOfView;
    camera->nearClip = output_.lens.nearClip;
    camera->farClip = output_.lens.farClip;
  }
}

}  // namespace sky
