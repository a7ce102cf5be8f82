#pragma once
// The stand-in services' own thread: latencies and delayed answers run here, never on the main
// thread, so game code meets the same hand-off it would with a real SDK. One thread serves every
// service; tasks run in order of their due time.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace sdk {

class Worker {
 public:
  static Worker& Instance();
  Worker();
  ~Worker();  // joins the thread; tasks not due yet are dropped
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Runs `task` on the worker thread after `delaySeconds` (real time; 0 or less: as soon as
  // possible). Tasks with the same due time run in the order they were given.
  void RunAfter(double delaySeconds, std::function<void()> task);
  // Headless runs step far faster than real time and must replay exactly: there an answer due
  // at once runs on the caller's thread, still reaching game code only through the hand-off.
  void SetInline(bool on) { inline_ = on; }
  // True while called from the worker thread.
  bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }
  // Blocks until no task is due within `horizonSeconds` and none is running (tests).
  void WaitIdle(double horizonSeconds = 0);

 private:
  using Clock = std::chrono::steady_clock;
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::multimap<std::pair<Clock::time_point, uint64_t>, std::function<void()>> tasks_;
  uint64_t nextSeq_ = 0;
  bool running_ = false;
  bool stopping_ = false;
  std::atomic<bool> inline_{false};
  std::thread thread_;
};

}  // namespace sdk
