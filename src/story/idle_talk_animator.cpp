/*
 * Turns a configured clip, or a request to talk or idle, into a named animator state. Start
 * launches a task that waits and then plays the configured clip, while the two public calls play
 * at once. Every route ends in Play, which looks the animator up if it is not held yet.
 */
#include "story/idle_talk_animator.h"

#include "platform/scene/entity.h"
#include "story/story_random.h"

namespace sky {

std::string IdleTalkAnimator::StateOf(AnimationClip clip) {
  switch (clip) {
    case AnimationClip::none:
      return "Idle";
    case AnimationClip::CheeringStanding:
      return "CheeringStanding";
    case AnimationClip::CheeringWhileSitting:
      return "CheeringWhileSitting";
    case AnimationClip::Cheering:
      return "Cheering";
    case AnimationClip::SittingClap:
      return "SittingClap";
    case AnimationClip::Standingcheering:
      return "Standingcheering";
    case AnimationClip::Catwalk:
      return "Catwalk";
    case AnimationClip::SittingIdle:
      return "SittingIdle";
    case AnimationClip::SittingIdle2:
      return "SittingIdle2";
    case AnimationClip::Pilot:
      return "Pilot";
    case AnimationClip::Pilot2:
      return "Pilot2";
    case AnimationClip::Waving:
      return "Waving";
    case AnimationClip::Talking:
      break;
  }
  return "";
}

void IdleTalkAnimator::OnStart() {
  m_Animator = GetEntity().GetComponent<Animator>();
  StartTask(PlayConfiguredClip());
}

Task IdleTalkAnimator::PlayConfiguredClip() {
  // A line spoken during this wait is not remembered: the configured clip still plays when the
  // delay ends.
  co_await RealSeconds(DelayTime);
  if (animationClip == AnimationClip::Talking) {
    TalkAnimation();
  } else {
    Play(StateOf(animationClip));
  }
}

void IdleTalkAnimator::IdleAnimation() { Play("Idle"); }

void IdleTalkAnimator::TalkAnimation() {
  // Both bounds are inclusive, so four names give indices 0 to 3.
  std::uniform_int_distribution<std::size_t> pick(0, talkingAnimationNames.size() - 1);
  Play(talkingAnimationNames[pick(StoryRandom())]);
}

void IdleTalkAnimator::Play(const std::string& state) {
  // Found at start; a line can reach the model before its first frame.
  if (!m_Animator) m_Animator = GetEntity().GetComponent<Animator>();
  // An empty name, which StateOf gives for unlisted values, requests no change.
  if (Animator* animator = m_Animator.Get(); animator && !state.empty()) animator->Play(state);
}

}  // namespace sky
