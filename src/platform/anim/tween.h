#pragma once
// A timed change of one property of its entity from a start to an end value with an easing:
// a UI anchored position, the local position, scale or Euler angles, or any float through a
// setter. Tweens added by the helpers below play at once and remove themselves when done;
// a tween placed in a scene plays when told to, or when it starts if autoPlay is set.
//
//   Tween::AnchorPos(banner, target, 1.0f, Ease::OutQuad).OnComplete([this] { ... });
//
// Tweens step in OnFrame on game time (or real time with ignoreTimeScale), so a paused game
// pauses them; a tween on an inactive entity waits until the entity is active again.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/anim/easing.h"
#include "platform/scene/component.h"

namespace sky {

class Entity;
class UiRect;

enum class TweenProperty { AnchoredPosition, LocalPosition, LocalScale, LocalEulerAngles, Value };
enum class TweenLoop { Restart, Yoyo };

struct TweenSettings {
  float duration = 1.0f;  // seconds per loop
  float delay = 0.0f;     // seconds before the first loop
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  TweenLoop loopType = TweenLoop::Restart;
  bool ignoreTimeScale = false;
  bool autoKill = false;  // remove the component when done (the helpers set it)
};

class Tween : public Component {
public:
  TweenProperty property = TweenProperty::AnchoredPosition;
  glm::vec3 from{0.0f};  // AnchoredPosition uses x, y; Value uses x
  glm::vec3 to{0.0f};
  bool fromCurrent = true;  // read `from` from the property when playing starts
  TweenSettings settings;
  bool autoPlay = false;              // play when the component starts
  std::function<void(float)> setter;  // Value tweens: receives the eased value
  std::vector<std::function<void()>> onComplete;

  // Plays from the start (taking `from` from the property when fromCurrent is set).
  void Play();
  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }
  // Stops for good; with complete, jumps to the end value and runs onComplete first.
  void Kill(bool complete = false);
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsComplete() const { return complete_; }
  bool IsKilled() const { return killed_; }
  // Seconds played, delay excluded.
  float Elapsed() const { return elapsed_; }

  // Chainable set-up for code-made tweens.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, TweenLoop type = TweenLoop::Restart);
  Tween& SetIgnoreTimeScale(bool ignore = true);
  Tween& OnComplete(std::function<void()> callback);

  // Add a tween to the target's entity and play it now; it removes itself when done.
  static Tween& AnchorPos(UiRect& rect, glm::vec2 to, float duration, Ease ease = Ease::OutQuad);
  static Tween& LocalMove(Entity& entity, glm::vec3 to, float duration, Ease ease = Ease::OutQuad);
  static Tween& LocalScale(Entity& entity, glm::vec3 to, float duration, Ease ease = Ease::OutQuad);
  static Tween& LocalRotate(Entity& entity, glm::vec3 toEulerDegrees, float duration,
                            Ease ease = Ease::OutQuad);
  static Tween& Value(Component& owner, float from, float to, float duration,
                      std::function<void(float)> setter, Ease ease = Ease::Linear);
  // Kills every tween on the entity; returns how many were running.
  static int KillAll(Entity& entity, bool complete = false);

  void OnStart() override;
  void OnFrame() override;

private:
  static Tween& Make(Entity& entity, TweenProperty property, glm::vec3 to, float duration, Ease ease);
  glm::vec3 Current() const;
  void Apply(glm::vec3 value);
  void ApplyAt(float loopTime, int loop);
  void Finish();

  float delayLeft_ = 0.0f;
  float elapsed_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
  bool complete_ = false;
  bool killed_ = false;
};

}  // namespace sky
