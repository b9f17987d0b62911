/*
 * Runs coroutine tasks and timed callbacks from three passes: physics step, frame and end of
 * frame. Start runs a task at once up to its first wait; the wait awaiter parks it by writing what
 * it waits for into its TaskState, and the pass that serves that kind of wait resumes it. Stopping
 * and cancelling set flags, and Collect frees the flagged entries once no coroutine is being
 * resumed.
 */
#include "platform/tasks/scheduler.h"

#include <algorithm>
#include <cassert>

namespace sky {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // An awaited task hands control straight back to its awaiter; one without an awaiter is marked
  // finished, and its frame stays suspended here until Collect destroys it.
  if (auto next = h.promise().continuation) return next;
  if (h.promise().state) h.promise().state->finished = true;
  return std::noop_coroutine();
}

void WaitAwaiter::await_suspend(Task::Handle h) {
  TaskState* state = h.promise().state;
  assert(state && "a task waited before it was started by a scheduler");
  state->resumePoint = h;
  state->wait = kind;
  state->suspendedFrame = state->time->FrameCount();
  state->suspendedStep = state->time->PhysicsStepCount();
  if (kind == WaitKind::GameSeconds) state->target = state->time->GameTime() + seconds;
  if (kind == WaitKind::RealSeconds) state->target = state->time->RealTime() + seconds;
  state->predicate = std::move(predicate);
}

TaskScheduler::~TaskScheduler() {
  for (auto& state : tasks_) {
    if (state->root) state->root.destroy();
  }
}

TaskId TaskScheduler::Start(ObjectHandle owner, Task task) {
  if (!task.Valid()) return {};
  auto state = std::make_unique<TaskState>();
  state->id = TaskId{nextId_++};
  state->owner = owner;
  state->root = task.Release();
  // Set before the first Resume, since a wait in the task's first stretch looks up its state
  // through the promise.
  state->root.promise().state = state.get();
  state->resumePoint = state->root;
  state->time = &time_;
  TaskState& ref = *state;
  tasks_.push_back(std::move(state));
  Resume(ref);
  // The id is copied first because Collect may free ref; a task that already ended in its first
  // run yields an empty id.
  const TaskId id = ref.id;
  Collect();
  return IsRunning(id) ? id : TaskId{};
}

void TaskScheduler::Resume(TaskState& state) {
  if (state.finished || state.stopRequested) return;
  // Cleared before resuming, because the coroutine may park again inside resume() and write its
  // next wait and predicate here.
  state.wait = WaitKind::None;
  state.predicate = nullptr;
  state.running = true;
  ++passDepth_;
  state.resumePoint.resume();
  --passDepth_;
  state.running = false;
  // Set before the rethrow below, which skips the caller's Collect, so that a later one still
  // removes the failed task.
  if (state.finished) collectDue_ = true;
  if (state.finished && state.root.promise().exception) {
    auto error = state.root.promise().exception;
    state.root.promise().exception = nullptr;
    std::rethrow_exception(error);
  }
}

void TaskScheduler::Stop(TaskId id) {
  for (auto& state : tasks_) {
    // The flag alone ends the task: Resume and IsRunning honour it at once, while its frame may
    // still be on the call stack.
    if (state->id == id) state->stopRequested = collectDue_ = true;
  }
  Collect();
}

void TaskScheduler::StopAllOwnedBy(ObjectHandle owner) {
  for (auto& state : tasks_) {
    if (state->owner == owner) state->stopRequested = collectDue_ = true;
  }
  Collect();
}

bool TaskScheduler::IsRunning(TaskId id) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const auto& s) { return s->id == id && !s->finished && !s->stopRequested; });
}

std::size_t TaskScheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(
      tasks_.begin(), tasks_.end(), [](const auto& s) { return !s->finished && !s->stopRequested; }));
}

bool TaskScheduler::IsDue(const TaskState& state) const {
  if (state.finished || state.stopRequested || state.running) return false;
  // Frame waits always resume in a later frame than the one that parked them.
  const bool laterFrame = time_.FrameCount() > state.suspendedFrame;
  switch (state.wait) {
    case WaitKind::NextFrame:
      return laterFrame;
    case WaitKind::GameSeconds:
      return laterFrame && time_.GameTime() >= state.target;
    case WaitKind::RealSeconds:
      return laterFrame && time_.RealTime() >= state.target;
    case WaitKind::Condition:
      return laterFrame && (!state.predicate || state.predicate());
    default:
      return false;
  }
}

void TaskScheduler::RunPhysicsStepPass() {
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TaskState& state = *tasks_[i];
    if (state.wait == WaitKind::PhysicsStep && !state.finished && !state.stopRequested &&
        time_.PhysicsStepCount() > state.suspendedStep) {
      Resume(state);
    }
  }
  Collect();
}

void TaskScheduler::RunFramePass() {
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (IsDue(*tasks_[i])) Resume(*tasks_[i]);
  }
  const std::size_t callCount = calls_.size();
  for (std::size_t i = 0; i < callCount; ++i) {
    ScheduledCall& call = *calls_[i];
    if (call.cancelled || time_.FrameCount() <= call.scheduledFrame || time_.GameTime() < call.due) {
      continue;
    }
    if (call.period > 0.0) {
      call.due += call.period;
      // Due 10.0 with period 0.5 at game time 12.2: 10.5 has passed too, so the next call is due
      // at 12.7 and the missed ones are dropped.
      if (call.due <= time_.GameTime()) call.due = time_.GameTime() + call.period;  // never burst
    } else {
      call.cancelled = collectDue_ = true;
    }
    auto fn = call.fn;  // the call may cancel itself or schedule more
    fn();
  }
  Collect();
}

void TaskScheduler::RunEndOfFramePass() {
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TaskState& state = *tasks_[i];
    // No frame check here: a wait parked earlier in this frame ends in this pass, and one parked
    // again during it is left for the next.
    if (state.wait == WaitKind::EndOfFrame && !state.finished && !state.stopRequested) Resume(state);
  }
  Collect();
}

void TaskScheduler::Collect() {
  // Erasing during a resume would destroy frames on the call stack and shift the indexes the
  // passes walk; collectDue_ stays set for the next Collect.
  if (passDepth_ > 0 || !collectDue_) return;
  collectDue_ = false;
  auto dead = std::remove_if(tasks_.begin(), tasks_.end(), [](auto& s) {
    if (s->running || !(s->finished || s->stopRequested)) return false;
    s->root.destroy();
    s->root = {};
    return true;
  });
  tasks_.erase(dead, tasks_.end());
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](auto& c) { return c->cancelled; }),
               calls_.end());
}

void TaskScheduler::Schedule(ObjectHandle owner, std::string name, double delay, std::function<void()> fn) {
  ScheduleRepeating(owner, std::move(name), delay, 0.0, std::move(fn));
}

void TaskScheduler::ScheduleRepeating(ObjectHandle owner, std::string name, double delay, double period,
                                      std::function<void()> fn) {
  auto call = std::make_unique<ScheduledCall>();
  call->owner = owner;
  call->name = std::move(name);
  // A negative delay counts as 0, and even then scheduledFrame holds the call back until a later
  // frame.
  call->due = time_.GameTime() + std::max(0.0, delay);
  call->period = std::max(0.0, period);
  call->scheduledFrame = time_.FrameCount();
  call->fn = std::move(fn);
  calls_.push_back(std::move(call));
}

void TaskScheduler::Cancel(ObjectHandle owner, const std::string& name) {
  for (auto& call : calls_) {
    // Names need not be unique: scheduling again adds a second entry, and this flags both.
    if (call->owner == owner && call->name == name) call->cancelled = collectDue_ = true;
  }
}

void TaskScheduler::CancelAllOwnedBy(ObjectHandle owner) {
  for (auto& call : calls_) {
    if (call->owner == owner) call->cancelled = collectDue_ = true;
  }
}

bool TaskScheduler::IsScheduled(ObjectHandle owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const auto& c) { return !c->cancelled && c->owner == owner && c->name == name; });
}

}  // namespace sky
