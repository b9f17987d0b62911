#pragma once
// Timed sequences written top to bottom as C++20 coroutines:
//
//   Task SplashManager::Sequence() {
//     co_await GameSeconds(5);
//     ...
//   }
//
// A Task does nothing until a component starts it (Component::StartTask) or another task awaits
// it; it then runs to its first wait at once. Waits resume in the frame loop (see scheduler.h).

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace sky {

struct TaskState;

enum class WaitKind {
  None,         // running or finished
  GameSeconds,  // scaled game time reaches the target; frozen at time scale 0
  RealSeconds,  // real time reaches the target
  NextFrame,    // the next frame's task pass
  PhysicsStep,  // after the next physics step's simulation
  EndOfFrame,   // after rendering, at the end of this frame (or the next, once past)
  Condition,    // a predicate is true in a frame's task pass
};

class Task {
public:
  struct promise_type {
    TaskState* state = nullptr;            // shared by a task and every task it awaits
    std::coroutine_handle<> continuation;  // the awaiting task, if any
    std::exception_ptr exception;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() {
    if (handle_) handle_.destroy();
  }

  bool Valid() const { return static_cast<bool>(handle_); }
  // Scheduler only: takes ownership of the coroutine frame.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a task runs it inside the awaiting one; the awaiter resumes when it finishes.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
  }

private:
  Handle handle_;
};

// The wait objects a task awaits. Each parks the task in its scheduler until the condition holds.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> predicate;

  bool await_ready() const { return kind == WaitKind::Condition && predicate && predicate(); }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter GameSeconds(double seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
inline WaitAwaiter RealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline WaitAwaiter NextPhysicsStep() { return {WaitKind::PhysicsStep, 0.0, {}}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
inline WaitAwaiter Until(std::function<bool()> predicate) {
  return {WaitKind::Condition, 0.0, std::move(predicate)};
}

}  // namespace sky
