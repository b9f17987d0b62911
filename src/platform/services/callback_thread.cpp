/*
 * Runs callbacks on a single worker thread in lock step with the caller. Deliver parks a batch
 * under the mutex, wakes Run and blocks until the batch has finished. Pump removes the answers
 * that are due, resolves them on the calling thread and passes the resulting callbacks to Deliver
 * as one batch.
 */
#include "platform/services/callback_thread.h"

#include <algorithm>

namespace sky {

// worker_ is declared last, so the mutex, conditions and flags exist before Run can touch them.
CallbackThread::CallbackThread() : worker_([this] { Run(); }) {}

CallbackThread::~CallbackThread() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void CallbackThread::Deliver(std::vector<std::function<void()>> batch) {
  if (batch.empty()) return;
  std::unique_lock lock(mutex_);
  batch_ = std::move(batch);
  busy_ = true;
  wake_.notify_one();
  done_.wait(lock, [this] { return !busy_; });
}

void CallbackThread::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return busy_ || quit_; });
    if (busy_) {
      std::vector<std::function<void()>> batch = std::move(batch_);
      batch_.clear();
      lock.unlock();
      for (auto& fn : batch) fn();
      lock.lock();
      busy_ = false;
      done_.notify_all();
      continue;
    }
    if (quit_) return;
  }
}

void DelayedCallbacks::Add(double due, Resolve resolve) {
  pending_.push_back({due, nextOrder_++, std::move(resolve)});
}

void DelayedCallbacks::Pump(double now) {
  // Due answers leave pending_ before any resolve runs, so a resolve that calls Add cannot disturb
  // this loop.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due < b.due || (a.due == b.due && a.order < b.order);
  });
  std::vector<std::function<void()>> batch;
  batch.reserve(due.size());
  for (Pending& p : due) {
    if (std::function<void()> callback = p.resolve()) batch.push_back(std::move(callback));
  }
  thread_.Deliver(std::move(batch));
}

}  // namespace sky
