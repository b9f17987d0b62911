/*
 * Moves a property, or a float passed to a setter, from a start to an end value over time. Play
 * takes the start value and resets the clock; OnFrame uses up the delay, then splits the elapsed
 * time into a loop number and a time within it, which ApplyAt eases and writes. The last loop goes
 * to Finish, which writes the final value, runs the callbacks and, with autoKill, destroys the
 * component. Once killed_ is set, Play, Kill and OnFrame do nothing.
 */
#include "platform/anim/tween.h"

#include <cmath>

#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"
#include "platform/ui/ui_rect.h"

namespace sky {

glm::vec3 Tween::Current() const {
  const Transform& t = GetTransform();
  switch (property) {
    case TweenProperty::AnchoredPosition: {
      const UiRect* rect = GetEntity().GetComponent<UiRect>();
      // Without a UiRect there is nothing to read, so Play leaves the start value as it was.
      return rect ? glm::vec3(rect->anchoredPosition, 0.0f) : from;
    }
    case TweenProperty::LocalPosition:
      return t.localPosition;
    case TweenProperty::LocalScale:
      return t.localScale;
    case TweenProperty::LocalEulerAngles:
      return t.LocalEulerAngles();
    case TweenProperty::Value:
      return from;
  }
  return from;
}

void Tween::Apply(glm::vec3 value) {
  Transform& t = GetTransform();
  switch (property) {
    case TweenProperty::AnchoredPosition:
      if (auto* rect = GetEntity().GetComponent<UiRect>()) rect->anchoredPosition = {value.x, value.y};
      break;
    case TweenProperty::LocalPosition:
      t.localPosition = value;
      break;
    case TweenProperty::LocalScale:
      t.localScale = value;
      break;
    case TweenProperty::LocalEulerAngles:
      t.SetLocalEulerAngles(value);
      break;
    case TweenProperty::Value:
      if (setter) setter(value.x);
      break;
  }
}

void Tween::Play() {
  if (killed_) return;
  // Read when Play is called, not when the delay ends, so changes made to the property during the
  // delay do not move the start.
  if (fromCurrent) from = Current();
  delayLeft_ = settings.delay;
  elapsed_ = 0.0f;
  playing_ = true;
  paused_ = false;
  complete_ = false;
  // Without a delay the start value shows at once; with one, the property stays untouched until
  // the delay has run out.
  if (delayLeft_ <= 0.0f) ApplyAt(0.0f, 0);
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && playing_ && !complete_) {
    Finish();
    if (killed_) return;  // Finish removed it already
  }
  // Set before Destroy so that a second Kill returns early.
  killed_ = true;
  playing_ = false;
  GetRuntime().Destroy(*this);
}

void Tween::ApplyAt(float loopTime, int loop) {
  // A zero duration counts as fully played.
  float t = settings.duration > 0.0f ? loopTime / settings.duration : 1.0f;
  // Odd loops run backwards: with duration 2, time 0.5 in loop 1 gives 0.25, mirrored to 0.75.
  // Mirroring before easing makes the way back retrace the same curve.
  if (settings.loopType == TweenLoop::Yoyo && (loop % 2) == 1) t = 1.0f - t;
  const float eased = EaseValue(settings.ease, t);
  Apply(from + (to - from) * eased);
}

void Tween::Finish() {
  // The last loop decides where the value rests: a Yoyo with two loops ends in loop 1, back at the
  // start. Endless tweens finish as loop 0, at the end value.
  const int lastLoop = settings.loops > 0 ? settings.loops - 1 : 0;
  ApplyAt(settings.duration, lastLoop);
  // The flags change before the callbacks run, so a callback that calls Play is not overruled by
  // them, and one that calls Kill with complete does not enter Finish again.
  playing_ = false;
  complete_ = true;
  // Iterates over a copy, since a callback may add to onComplete.
  const auto callbacks = onComplete;
  for (const auto& callback : callbacks) {
    if (callback) callback();
  }
  if (settings.autoKill && !killed_) {
    killed_ = true;
    GetRuntime().Destroy(*this);
  }
}

void Tween::OnStart() {
  // A tween that code has already played, as the helpers do, is not restarted here.
  if (autoPlay && !playing_ && !complete_) Play();
}

void Tween::OnFrame() {
  if (!playing_ || paused_ || killed_) return;
  const float dt = settings.ignoreTimeScale ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime();
  float step = dt;
  if (delayLeft_ > 0.0f) {
    // Time left over from the delay goes into the tween: with 0.1 s of delay left and a step of
    // 0.25 s, 0.15 s is played this frame.
    const float used = std::min(delayLeft_, step);
    delayLeft_ -= used;
    step -= used;
    if (delayLeft_ > 0.0f) return;
  }
  elapsed_ += step;
  // Avoids dividing by zero below; such a tween finishes here even when set to loop forever.
  if (settings.duration <= 0.0f) {
    Finish();
    return;
  }
  // With duration 2, 5 s elapsed is loop 2 at time 1: two loops are over by then, three are not.
  const int loop = static_cast<int>(elapsed_ / settings.duration);
  if (settings.loops > 0 && loop >= settings.loops) {
    Finish();
    return;
  }
  ApplyAt(elapsed_ - static_cast<float>(loop) * settings.duration, loop);
}

Tween& Tween::SetEase(Ease ease) {
  settings.ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  settings.delay = seconds;
  // The helpers have already called Play, so a chained delay must also reach the running
  // countdown. Once time has been played, it only counts for the next Play.
  if (playing_ && elapsed_ == 0.0f) delayLeft_ = seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops, TweenLoop type) {
  settings.loops = loops;
  settings.loopType = type;
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  settings.ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete.push_back(std::move(callback));
  return *this;
}

Tween& Tween::Make(Entity& entity, TweenProperty property, glm::vec3 to, float duration, Ease ease) {
  Tween& tween = entity.AddComponent<Tween>();
  tween.property = property;
  tween.to = to;
  tween.settings.duration = duration;
  tween.settings.ease = ease;
  tween.settings.autoKill = true;
  // Play never finishes a tween, even one of zero duration; that waits for OnFrame, so callbacks
  // chained onto the result are still heard.
  tween.Play();
  return tween;
}

Tween& Tween::AnchorPos(UiRect& rect, glm::vec2 to, float duration, Ease ease) {
  return Make(rect.GetEntity(), TweenProperty::AnchoredPosition, glm::vec3(to, 0.0f), duration, ease);
}

Tween& Tween::LocalMove(Entity& entity, glm::vec3 to, float duration, Ease ease) {
  return Make(entity, TweenProperty::LocalPosition, to, duration, ease);
}

Tween& Tween::LocalScale(Entity& entity, glm::vec3 to, float duration, Ease ease) {
  return Make(entity, TweenProperty::LocalScale, to, duration, ease);
}

Tween& Tween::LocalRotate(Entity& entity, glm::vec3 toEulerDegrees, float duration, Ease ease) {
  return Make(entity, TweenProperty::LocalEulerAngles, toEulerDegrees, duration, ease);
}

Tween& Tween::Value(Component& owner, float from, float to, float duration, std::function<void(float)> setter,
                    Ease ease) {
  Tween& tween = owner.GetEntity().AddComponent<Tween>();
  tween.property = TweenProperty::Value;
  tween.from = glm::vec3(from);
  tween.to = glm::vec3(to);
  // Keeps Play from replacing the given start value.
  tween.fromCurrent = false;
  tween.setter = std::move(setter);
  tween.settings.duration = duration;
  tween.settings.ease = ease;
  tween.settings.autoKill = true;
  tween.Play();
  return tween;
}

int Tween::KillAll(Entity& entity, bool complete) {
  int killed = 0;
  // Gathered first because Kill calls Destroy and may run callbacks, which could change the
  // component list during the walk.
  std::vector<Tween*> tweens;
  for (const auto& owned : entity.Components()) {
    if (auto* tween = dynamic_cast<Tween*>(owned.get()); tween && !tween->killed_) tweens.push_back(tween);
  }
  for (Tween* tween : tweens) {
    // Counted before Kill clears the flag; paused tweens count too.
    if (tween->playing_) ++killed;
    tween->Kill(complete);
  }
  return killed;
}

}  // namespace sky
