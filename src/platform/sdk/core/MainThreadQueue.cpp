/*
 * Collects work under a mutex and runs it outside the lock, so running work may itself call Post
 * without deadlocking.
 */
#include "platform/sdk/core/MainThreadQueue.h"

#include "platform/engine/Engine.h"

namespace sdk {

MainThreadQueue& MainThreadQueue::Instance() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
  // Calling an empty function would throw in Drain.
  if (!work) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // The swap empties the queue, so a Clear from running work cannot stop the rest of this batch.
    batch.swap(queue_);
  }
  for (auto& work : batch) engine::Engine::Guard("a service answer", work);
  return batch.size();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace sdk
