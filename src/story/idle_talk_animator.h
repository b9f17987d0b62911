#pragma once
// The idle and talking animations of one character model in a dialogue. When the model starts it
// waits `DelayTime` real seconds and plays the state of `animationClip`; a line it speaks plays a
// random talking state, the end of the line its idle.

#include <array>
#include <string>

#include "platform/anim/animator.h"
#include "platform/scene/component.h"

namespace sky {

class IdleTalkAnimator : public Component {
public:
  enum class AnimationClip {
    none = 0,  // "Idle"
    CheeringStanding = 1,
    CheeringWhileSitting = 2,
    Cheering = 3,
    SittingClap = 4,
    Standingcheering = 5,
    Catwalk = 6,
    SittingIdle = 7,
    SittingIdle2 = 8,
    Pilot = 9,
    Pilot2 = 10,
    Talking = 11,  // a random talking state
    Waving = 12,
  };

  // ---- Scene values ----
  std::array<std::string, 4> talkingAnimationNames{"Talking", "Talking2", "Talking3", "Talking4"};
  float DelayTime = 0.0f;  // real seconds before the configured clip plays
  AnimationClip animationClip = AnimationClip::none;

  // ---- State ----
  Ref<Animator> m_Animator;  // found on the same object at start

  void IdleAnimation();  // plays "Idle"
  void TalkAnimation();  // plays a random entry of talkingAnimationNames

  // The state a clip plays ("" for Talking, which picks at random, and for values outside the table).
  static std::string StateOf(AnimationClip clip);

  void OnStart() override;

private:
  Task PlayConfiguredClip();
  void Play(const std::string& state);
};

}  // namespace sky
