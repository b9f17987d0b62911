#pragma once
// The thread an outside service answers on. A real ad or analytics SDK calls back on a thread of
// its own; ours does too, so the game's handlers meet the same rule (touch nothing, queue the work
// to the main loop). The frame hands each batch over and waits until it has been delivered, so a
// run on the virtual clock answers at the same frame every time.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sky {

class CallbackThread {
public:
  CallbackThread();
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  // Runs every callback, in order, on the worker; returns when the last one has returned.
  void Deliver(std::vector<std::function<void()>> batch);
  // True on the worker thread (tests check where a callback ran).
  bool OnWorker() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::function<void()>> batch_;
  bool busy_ = false;
  bool quit_ = false;
  std::thread worker_;
};

// Answers waiting for their moment. When one is due, `resolve` runs on the main thread (it may
// change the service's own state) and returns the caller's callback, which the worker delivers.
class DelayedCallbacks {
public:
  using Resolve = std::function<std::function<void()>()>;
  explicit DelayedCallbacks(CallbackThread& thread) : thread_(thread) {}
  // Main thread: resolved by the first Pump at or after `due` (seconds of real time).
  void Add(double due, Resolve resolve);
  // Main thread: resolves what is due, oldest first, and delivers the callbacks in that order;
  // answers added meanwhile wait for a later Pump.
  void Pump(double now);
  bool Empty() const { return pending_.empty(); }

private:
  struct Pending {
    double due;
    long long order;
    Resolve resolve;
  };
  CallbackThread& thread_;
  std::vector<Pending> pending_;
  long long nextOrder_ = 0;
};

}  // namespace sky
