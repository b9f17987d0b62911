#pragma once
// An animation state machine: named states that play keyframed tracks on the entity and its
// children, named int, float, bool and trigger parameters, and transitions between states on
// parameter conditions (a trigger is used up by the transition it fires). Playing a state by name
// jumps to it. A disabled animator holds its pose; it steps in OnFrame on game time unless
// useUnscaledTime is set.

#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/curve.h"
#include "platform/scene/component.h"

namespace sky {

// One animated property of one entity. Curves without keys leave their component alone.
struct AnimatorTrack {
  enum class Property { LocalPosition, LocalEulerAngles, LocalScale, AnchoredPosition };
  std::string target;  // child path below the animator's entity ("" the entity itself)
  Property property = Property::LocalPosition;
  Curve x, y, z;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimatorTrack> tracks;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;  // If / IfNot: a bool or a trigger; the others compare with threshold
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from;  // "" from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;                   // also wait until the state has played this far
  float exitTime = 1.0f;                      // normalized time
};

class Animator : public Component {
public:
  std::vector<AnimatorState> states;
  std::string defaultState;  // played when the animator starts ("" the first state)
  std::vector<AnimatorTransition> transitions;
  bool useUnscaledTime = false;

  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Unset parameters read 0 / false.
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;

  // Jumps to a state; an unknown name logs a warning (once per name) and changes nothing.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  const std::string& CurrentState() const { return current_; }
  bool IsInState(std::string_view state) const { return current_ == state; }
  // Time in the current state over its length (grows past 1 in a looping state).
  float NormalizedTime() const;

  void OnStart() override;
  void OnFrame() override;

private:
  struct Parameter {
    float value = 0.0f;
    bool trigger = false;
  };
  const AnimatorState* Find(std::string_view name) const;
  bool Holds(const AnimatorCondition& condition) const;
  void CheckTransitions();
  void Sample();

  std::map<std::string, Parameter, std::less<>> parameters_;
  std::string current_;
  float time_ = 0.0f;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace sky
