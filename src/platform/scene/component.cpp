/*
 * Forwards a component's requests to its entity, the runtime and the task scheduler. Tasks and
 * named calls are registered under the component's own handle, which is how the stop-all and
 * cancel-all calls pick out just its own work.
 */
#include "platform/scene/component.h"

#include "platform/scene/entity.h"
#include "platform/scene/runtime.h"

namespace sky {

// entity_ is null until Entity::Attach sets it, so none of these getters may be used in a
// component's constructor.
Transform& Component::GetTransform() const { return entity_->GetTransform(); }
Runtime& Component::GetRuntime() const { return entity_->GetScene().GetRuntime(); }
const Time& Component::GetTime() const { return GetRuntime().GetTime(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  MarkStructureChanged();
  // Here only the flag changes and no callback runs. An entity that becomes active later goes
  // through Runtime::Awaken instead.
  if (!created_ || destroyed_ || !entity_->ActiveInTree()) return;
  if (enabled) {
    GetRuntime().ActivateComponent(*this);
  } else {
    GetRuntime().DeactivateComponent(*this);
  }
}

TaskId Component::StartTask(Task task) {
  // The caller gets a default TaskId and the task is dropped, not queued for later.
  if (destroyed_ || !entity_->ActiveInTree()) return {};  // an inactive entity runs no tasks
  return GetRuntime().Tasks().Start(Handle(), std::move(task));
}

void Component::StopTask(TaskId id) { GetRuntime().Tasks().Stop(id); }
void Component::StopAllTasks() { GetRuntime().Tasks().StopAllOwnedBy(Handle()); }
bool Component::IsTaskRunning(TaskId id) const { return GetRuntime().Tasks().IsRunning(id); }

void Component::Schedule(const std::string& name, double delay, std::function<void()> fn) {
  GetRuntime().Tasks().Schedule(Handle(), name, delay, std::move(fn));
}

void Component::ScheduleRepeating(const std::string& name, double delay, double period,
                                  std::function<void()> fn) {
  GetRuntime().Tasks().ScheduleRepeating(Handle(), name, delay, period, std::move(fn));
}

void Component::Cancel(const std::string& name) { GetRuntime().Tasks().Cancel(Handle(), name); }
void Component::CancelAll() { GetRuntime().Tasks().CancelAllOwnedBy(Handle()); }
bool Component::IsScheduled(const std::string& name) const {
  return GetRuntime().Tasks().IsScheduled(Handle(), name);
}

}  // namespace sky
