#pragma once
// Hands work from any thread to the frame loop. The stand-in services answer on their worker
// thread, as real SDKs do; whoever receives such an answer posts it here, and SdkSystem runs the
// posted work at the start of the next frame, before any component updates.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

class MainThreadQueue {
 public:
  static MainThreadQueue& Instance();

  // Safe from any thread.
  void Post(std::function<void()> work);
  // Runs everything posted so far, oldest first, on the calling (main) thread. Work posted while
  // draining waits for the next call. An exception ends only that item and is logged.
  size_t Drain();
  // Drops everything not run yet (tests, shutdown).
  void Clear();
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace sdk
