#pragma once
// Runs the tasks and the named delayed and repeating calls of one runtime. The frame loop calls
// the Run* passes at fixed points of the frame; owners are identified by object handle so that
// deactivating or destroying an owner stops exactly its own tasks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "platform/tasks/task.h"
#include "platform/time/time.h"

namespace sky {

struct TaskId {
  std::uint64_t value = 0;
  bool IsNull() const { return value == 0; }
  friend bool operator==(const TaskId&, const TaskId&) = default;
};

struct TaskState {
  TaskId id;
  ObjectHandle owner;
  Task::Handle root;                    // owned
  std::coroutine_handle<> resumePoint;  // the innermost suspended coroutine
  WaitKind wait = WaitKind::None;
  double target = 0.0;  // game or real seconds for timed waits
  long long suspendedFrame = 0;
  long long suspendedStep = 0;
  std::function<bool()> predicate;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  const Time* time = nullptr;
};

class TaskScheduler {
public:
  explicit TaskScheduler(const Time& time) : time_(time) {}
  ~TaskScheduler();

  // Runs the task to its first wait at once; returns its id (null if it finished already).
  TaskId Start(ObjectHandle owner, Task task);
  void Stop(TaskId id);
  void StopAllOwnedBy(ObjectHandle owner);
  bool IsRunning(TaskId id) const;
  std::size_t RunningCount() const;

  // Named calls on game time, one name per owner: scheduling a name again adds another call.
  void Schedule(ObjectHandle owner, std::string name, double delay, std::function<void()> fn);
  void ScheduleRepeating(ObjectHandle owner, std::string name, double delay, double period,
                         std::function<void()> fn);
  void Cancel(ObjectHandle owner, const std::string& name);
  void CancelAllOwnedBy(ObjectHandle owner);
  bool IsScheduled(ObjectHandle owner, const std::string& name) const;

  // Frame-loop passes.
  void RunPhysicsStepPass();
  void RunFramePass();  // next-frame, game-time, real-time and condition waits, then named calls
  void RunEndOfFramePass();

private:
  struct ScheduledCall {
    ObjectHandle owner;
    std::string name;
    double due = 0.0;
    double period = 0.0;  // 0: once
    long long scheduledFrame = 0;
    std::function<void()> fn;
    bool cancelled = false;
  };

  void Resume(TaskState& state);
  bool IsDue(const TaskState& state) const;
  void Collect();

  const Time& time_;
  std::vector<std::unique_ptr<TaskState>> tasks_;
  std::vector<std::unique_ptr<ScheduledCall>> calls_;
  std::uint64_t nextId_ = 1;
  int passDepth_ = 0;
  // Set when a task may have finished or been stopped, or a call cancelled: most passes end
  // nothing, and then there is nothing to sweep.
  bool collectDue_ = false;
};

}  // namespace sky
