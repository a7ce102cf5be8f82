#pragma once
// Runs the timed sequences of components: resumes each routine whose wait is over, in start
// order, and ends routines whose owner was deactivated or destroyed. An exception ends only the
// routine that threw, and is logged.
#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"

namespace engine {

class Component;

struct RoutineState {
  uint64_t id = 0;
  Ref<Component> owner;
  Coroutine::Handle root;
  std::coroutine_handle<> resumePoint;  // innermost suspended frame
  RoutineWait wait;
  std::exception_ptr error;
  bool finished = false;
  bool stopRequested = false;
  bool running = false;
};

class CoroutineScheduler {
 public:
  ~CoroutineScheduler();
  CoroutineHandle Start(Component* owner, Coroutine routine);
  void Stop(CoroutineHandle handle);
  void StopAllOwnedBy(const Component* owner);
  bool IsRunning(CoroutineHandle handle) const;
  // Routines whose wait ends in the routine phase (frame, seconds, conditions).
  void ResumeFramePhase(double scaledTime, double realTime);
  void ResumeEndOfFrame();
  size_t Count() const { return routines_.size(); }

 private:
  void Resume(RoutineState& r);
  bool WaitOver(const RoutineState& r, double scaledTime, double realTime) const;
  void Sweep();

  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::vector<std::unique_ptr<RoutineState>> spare_;  // ended, ready for reuse
  std::vector<std::unique_ptr<RoutineState>> dead_;   // Sweep's list, kept for its storage
  uint64_t nextId_ = 0;
  double scaledTime_ = 0, realTime_ = 0;
};

}  // namespace engine
