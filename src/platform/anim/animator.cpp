/*
 * Plays one state at a time and poses entities from its tracks. Parameters of every kind share one
 * table of floats, with a flag marking triggers. Each frame advances the time, samples the pose
 * and then checks the transitions; a taken one goes through Play, which sets the new time and
 * samples again, so the new state's pose is in place within the same frame.
 */
#include "platform/anim/animator.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/scene/entity.h"
#include "platform/ui/ui_rect.h"

namespace sky {

void Animator::SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

void Animator::SetFloat(std::string_view name, float value) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) it = parameters_.emplace(std::string(name), Parameter{}).first;
  it->second.value = value;
  // Setting a plain value clears the trigger mark, so transitions no longer consume this
  // parameter.
  it->second.trigger = false;
}

void Animator::SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }

void Animator::SetTrigger(std::string_view name) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) it = parameters_.emplace(std::string(name), Parameter{}).first;
  it->second.value = 1.0f;
  it->second.trigger = true;
}

void Animator::ResetTrigger(std::string_view name) {
  auto it = parameters_.find(name);
  // Only triggers are reset; a number or bool of that name keeps its value.
  if (it != parameters_.end() && it->second.trigger) it->second.value = 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  // Rounds to the nearest integer, halves away from zero: 2.5 gives 3. Since values are stored as
  // floats, integers beyond 2^24 may not come back exactly.
  return static_cast<int>(std::lround(GetFloat(name)));
}

float Animator::GetFloat(std::string_view name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? 0.0f : it->second.value;
}

bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }

bool Animator::IsTriggerSet(std::string_view name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second.trigger && it->second.value != 0.0f;
}

const AnimatorState* Animator::Find(std::string_view name) const {
  for (const AnimatorState& s : states) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const AnimatorState* s = Find(state);
  if (!s) {
    // The insert succeeds only the first time, so each unknown name is logged once. The current
    // state carries on untouched.
    if (warned_.insert(std::string(state)).second) {
      spdlog::warn("animator on '{}': no state named '{}'", GetEntity().Name(), state);
    }
    return;
  }
  current_ = s->name;
  // A start of 0.5 in a state 2 seconds long begins at 1 second. Playing the current state again
  // restarts it.
  time_ = normalizedTime * s->length;
  Sample();
}

float Animator::NormalizedTime() const {
  const AnimatorState* s = Find(current_);
  // No state or a zero length counts as finished, so exit times up to 1 are met.
  if (!s || s->length <= 0.0f) return 1.0f;
  return time_ / s->length;
}

void Animator::OnStart() {
  // A state played before the start is kept instead of the default.
  if (!current_.empty() || states.empty()) return;
  Play(defaultState.empty() ? states.front().name : defaultState);
}

bool Animator::Holds(const AnimatorCondition& c) const {
  // A parameter that was never set reads as 0, so IfNot holds for it.
  const float v = GetFloat(c.parameter);
  switch (c.mode) {
    case AnimatorCondition::Mode::If:
      return v != 0.0f;
    case AnimatorCondition::Mode::IfNot:
      return v == 0.0f;
    case AnimatorCondition::Mode::Greater:
      return v > c.threshold;
    case AnimatorCondition::Mode::Less:
      return v < c.threshold;
    case AnimatorCondition::Mode::Equals:
      return v == c.threshold;
    case AnimatorCondition::Mode::NotEqual:
      return v != c.threshold;
  }
  return false;
}

// List order is priority: the first transition that passes is taken and the rest wait for a later
// frame.
void Animator::CheckTransitions() {
  for (const AnimatorTransition& t : transitions) {
    if (!t.from.empty() && t.from != current_) continue;
    if (t.to == current_ && t.from.empty()) continue;  // "any state" does not re-enter itself
    if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
    bool all = true;
    for (const AnimatorCondition& c : t.conditions) all = all && Holds(c);
    // A transition with neither conditions nor an exit time is never taken.
    if (!all || (t.conditions.empty() && !t.hasExitTime)) continue;
    // Triggers are consumed only by the transition that is taken; a failed check leaves them set.
    for (const AnimatorCondition& c : t.conditions) {
      auto it = parameters_.find(c.parameter);
      if (it != parameters_.end() && it->second.trigger) it->second.value = 0.0f;
    }
    Play(t.to);
    return;
  }
}

void Animator::OnFrame() {
  const AnimatorState* s = Find(current_);
  if (!s) return;
  const float dt = useUnscaledTime ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime();
  time_ += dt * s->speed;
  // Looping states are not wrapped here, so their normalized time grows past 1 and an exit time,
  // once reached, stays met. Others stop at exactly 1.
  if (!s->loop && time_ > s->length) time_ = s->length;
  Sample();
  CheckTransitions();
}

void Animator::Sample() {
  const AnimatorState* s = Find(current_);
  if (!s) return;
  float t = time_;
  // At 2.5 seconds a loop of length 2 is sampled at 0.5.
  if (s->loop && s->length > 0.0f) t = std::fmod(time_, s->length);
  for (const AnimatorTrack& track : s->tracks) {
    Entity* target = track.target.empty() ? &GetEntity() : GetEntity().FindChild(track.target);
    if (!target) continue;
    Transform& tr = target->GetTransform();
    // The current value is read first so that axes without a curve keep it when the whole vector
    // is written back.
    glm::vec3 value{0.0f};
    switch (track.property) {
      case AnimatorTrack::Property::LocalPosition:
        value = tr.localPosition;
        break;
      case AnimatorTrack::Property::LocalEulerAngles:
        value = tr.LocalEulerAngles();
        break;
      case AnimatorTrack::Property::LocalScale:
        value = tr.localScale;
        break;
      case AnimatorTrack::Property::AnchoredPosition: {
        const UiRect* rect = target->GetComponent<UiRect>();
        // Leaves this track for the next one, which is why the write below can use the rect
        // unchecked.
        if (!rect) continue;
        value = glm::vec3(rect->anchoredPosition, 0.0f);
        break;
      }
    }
    if (!track.x.Empty()) value.x = track.x.Evaluate(t);
    if (!track.y.Empty()) value.y = track.y.Evaluate(t);
    if (!track.z.Empty()) value.z = track.z.Evaluate(t);
    switch (track.property) {
      case AnimatorTrack::Property::LocalPosition:
        tr.localPosition = value;
        break;
      case AnimatorTrack::Property::LocalEulerAngles:
        tr.SetLocalEulerAngles(value);
        break;
      case AnimatorTrack::Property::LocalScale:
        tr.localScale = value;
        break;
      case AnimatorTrack::Property::AnchoredPosition:
        target->GetComponent<UiRect>()->anchoredPosition = {value.x, value.y};
        break;
    }
  }
}

}  // namespace sky
