/*
 * Runs delayed tasks one at a time on a single thread. RunAfter files a task under its due time
 * and a sequence number and wakes Run, which sleeps until the earliest entry is due, takes it out
 * and calls it. WaitIdle sleeps on a second condition, which Run signals before each sleep of its
 * own.
 */
#include "platform/sdk/core/Worker.h"

#include <exception>

#include "platform/engine/Log.h"

namespace sdk {

Worker& Worker::Instance() {
  static Worker worker;
  return worker;
}

// thread_ is declared last, so the mutex, conditions and map exist before Run touches them.
Worker::Worker() : thread_([this] { Run(); }) {}

Worker::~Worker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Worker::RunAfter(double delaySeconds, std::function<void()> task) {
  if (!task) return;
  // A positive delay goes to the thread even in inline mode.
  if (inline_ && delaySeconds <= 0) {
    task();
    return;
  }
  auto due = Clock::now();
  if (delaySeconds > 0)
    due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.emplace(std::make_pair(due, nextSeq_++), std::move(task));
  }
  wake_.notify_all();
}

void Worker::WaitIdle(double horizonSeconds) {
  std::unique_lock lock(mutex_);
  const auto horizon =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(horizonSeconds));
  idle_.wait(lock, [&] {
    return stopping_ ||
           (!running_ && (tasks_.empty() || tasks_.begin()->first.first > Clock::now() + horizon));
  });
}

void Worker::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    auto first = tasks_.begin();
    // A copy: wait_until reads the time again after waking, when the task may be gone.
    const Clock::time_point due = first->first.first;
    if (due > Clock::now()) {
      idle_.notify_all();
      // A new task ends this wait early, and the loop then looks for the earliest entry again.
      wake_.wait_until(lock, due);
      continue;
    }
    auto task = std::move(first->second);
    tasks_.erase(first);
    running_ = true;
    // Released so that the task can itself call RunAfter.
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      engine::Log::Error("Service worker task failed: {}", e.what());
    } catch (...) {
      engine::Log::Error("Service worker task failed");
    }
    lock.lock();
    running_ = false;
  }
  idle_.notify_all();
}

}  // namespace sdk
