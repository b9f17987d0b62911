#pragma once
// Closures posted from other threads (ad network, analytics) run on the main thread at the start
// of the next frame, before they can touch game state.

#include <functional>
#include <mutex>
#include <vector>

namespace sky {

class MainThreadQueue {
public:
  // Thread-safe.
  void Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
  }
  // Main thread only: runs everything posted so far, in order.
  void Drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& fn : batch) fn();
  }

private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace sky
