#pragma once
// Base of every behaviour. All callbacks are optional; the runtime calls only those a component
// overrides. Order for one component:
//   OnCreate (once, the first time its entity is active in the tree)
//   OnEnable (each time it becomes enabled and active)
//   OnStart (once, before its first physics step or frame)
//   per frame: OnPhysicsStep (0..n times), OnFrame, OnLateFrame
//   OnDisable (each time it stops being enabled and active), OnDestroy (once, if it was created)
// Components built by a scene builder or a prefab get OnCreate and OnEnable when the builder
// returns, so fields set by the builder are in place; components added outside a builder get
// them at once.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"

namespace sky {

class Entity;
class Runtime;
class Transform;
class Time;

// Facts about the other body passed to OnCollisionEnter.
struct Collision {
  Ref<Entity> other;
  std::string otherTag;
  glm::vec3 relativeVelocity{0.0f};
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

class Component : public Object {
public:
  ~Component() override = default;

  Entity& GetEntity() const { return *entity_; }
  Transform& GetTransform() const;
  Runtime& GetRuntime() const;
  const Time& GetTime() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, created, and its entity active in the tree.
  bool IsActiveAndEnabled() const { return live_ && !destroyed_; }

  // Timed sequences owned by this component (stopped when its entity is deactivated or it is
  // destroyed; disabling the component alone leaves them running).
  TaskId StartTask(Task task);
  void StopTask(TaskId id);
  void StopAllTasks();
  bool IsTaskRunning(TaskId id) const;

  // Named calls on game time; they stop only when cancelled or the component is destroyed.
  void Schedule(const std::string& name, double delay, std::function<void()> fn);
  void ScheduleRepeating(const std::string& name, double delay, double period, std::function<void()> fn);
  void Cancel(const std::string& name);
  void CancelAll();
  bool IsScheduled(const std::string& name) const;

  // Callbacks.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnTriggerEnter(Entity& other) {}
  virtual void OnTriggerStay(Entity& other) {}
  virtual void OnTriggerExit(Entity& other) {}
  virtual void OnAppPause(bool paused) {}

protected:
  Component() = default;

private:
  friend class Entity;
  friend class Scene;
  friend class Runtime;

  // Which per-frame callbacks a type overrides, so frames skip the others entirely.
  enum FrameCallbacks : unsigned { kPhysicsStep = 1, kFrame = 2, kLateFrame = 4 };

  Entity* entity_ = nullptr;
  unsigned frameCallbacks_ = 0;
  std::uint64_t attachOrder_ = 0;  // rank among all components ever attached
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;       // OnEnable has run and OnDisable has not
  bool destroyed_ = false;  // Destroy was called; deleted at the end of the frame
};

}  // namespace sky
