/*
 * Keeps started routines in one list in start order and resumes them from two passes, one for
 * waits on frames, time, conditions or other routines, one for end-of-frame waits. Start runs a
 * routine at once up to its first wait. Stops, exceptions and inactive owners only mark a state;
 * Sweep, which closes both passes, destroys the frames, so no state leaves the list while a pass
 * walks it by index.
 */
#include "platform/engine/CoroutineScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpareList.h"

namespace engine {

CoroutineScheduler::~CoroutineScheduler() {
  // Destroying the root is enough: a nested routine's Coroutine object lives in the awaiting frame
  // and destroys its own handle with it.
  for (auto& r : routines_)
    if (r->root) r->root.destroy();
}

CoroutineHandle CoroutineScheduler::Start(Component* owner, Coroutine routine) {
  if (!routine.Valid()) return {};
  std::unique_ptr<RoutineState> state = TakeSpareOrMake(spare_);
  state->id = ++nextId_;
  state->owner = owner;
  state->root = routine.Release();
  // Must be set before the first resume, because WaitBase::await_suspend reads this pointer to
  // record the wait.
  state->root.promise().state = state.get();
  state->resumePoint = state->root;
  // The state sits on the heap, so this reference survives routines_ growing when the routine
  // starts others.
  RoutineState& r = *state;
  routines_.push_back(std::move(state));
  CoroutineHandle handle{r.id};
  Resume(r);  // runs up to the first wait, like a direct call
  return handle;
}

void CoroutineScheduler::Resume(RoutineState& r) {
  r.running = true;
  r.resumePoint.resume();
  r.running = false;
  if (r.error) {
    try {
      std::rethrow_exception(r.error);
    } catch (const std::exception& e) {
      Log::Error("Exception in a timed sequence of {}: {}",
                 r.owner ? r.owner->Name() : std::string("(destroyed)"), e.what());
    } catch (...) {
      Log::Error("Unknown exception in a timed sequence");
    }
    r.finished = true;
  }
  // A stop that arrived while the frame was executing takes effect here, once control is back.
  if (r.stopRequested) r.finished = true;
}

namespace {
// With a wait due at 2.0, a clock at 1.999995 counts as over and one at 1.9999 does not.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

bool CoroutineScheduler::WaitOver(const RoutineState& r, double scaledTime, double realTime) const {
  switch (r.wait.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    // The clocks add up float frame deltas; a wait due "now" must not slip a frame by rounding.
    case RoutineWait::Kind::ScaledSeconds:
      return scaledTime + kTimeEpsilon >= r.wait.until;
    case RoutineWait::Kind::RealSeconds:
      return realTime + kTimeEpsilon >= r.wait.until;
    case RoutineWait::Kind::Until:
      return r.wait.condition ? r.wait.condition() : true;
    case RoutineWait::Kind::EndOfFrame:
      return false;
    case RoutineWait::Kind::Routine:
      // Ids start at 1 and unknown ids are not running, so waiting on an empty handle ends at the
      // next check.
      return !IsRunning(r.wait.routine);
  }
  return true;
}

void CoroutineScheduler::ResumeFramePhase(double scaledTime, double realTime) {
  scaledTime_ = scaledTime;
  realTime_ = realTime;
  // Routines started during this phase wait for the next frame: only walk those present now.
  size_t count = routines_.size();
  // Indexed, since a resumed routine may call Start, and push_back would invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    RoutineState& r = *routines_[i];
    if (r.finished || r.running) continue;
    Component* owner = r.owner.Get();
    if (!owner || !owner->gameObject()->ActiveInHierarchy()) {
      r.finished = true;
      continue;
    }
    // Skipped only after the owner check, so an inactive owner ends these routines in this pass
    // too.
    if (r.wait.kind == RoutineWait::Kind::EndOfFrame) continue;
    bool over = false;
    try {
      over = WaitOver(r, scaledTime, realTime);
    } catch (const std::exception& e) {
      Log::Error("Exception in a wait condition of {}: {}", owner->Name(), e.what());
      r.finished = true;
      continue;
    }
    if (over) Resume(r);
  }
  Sweep();
}

void CoroutineScheduler::ResumeEndOfFrame() {
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& r = *routines_[i];
    if (r.finished || r.running || r.wait.kind != RoutineWait::Kind::EndOfFrame) continue;
    Component* owner = r.owner.Get();
    if (!owner || !owner->gameObject()->ActiveInHierarchy()) {
      r.finished = true;
      continue;
    }
    Resume(r);
  }
  Sweep();
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
  for (auto& r : routines_)
    if (r->id == handle.id) {
      // A routine stopping itself is still executing, so IsRunning stays true for it until it next
      // suspends and Resume marks it finished.
      if (r->running)
        r->stopRequested = true;
      else
        r->finished = true;
    }
}

void CoroutineScheduler::StopAllOwnedBy(const Component* owner) {
  for (auto& r : routines_) {
    if (r->owner.Get() != owner && !(r->owner.Id() == owner->Id())) continue;
    if (r->running)
      r->stopRequested = true;
    else
      r->finished = true;
  }
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
  for (auto& r : routines_)
    if (r->id == handle.id) return !r->finished;
  return false;
}

void CoroutineScheduler::Sweep() {
  // Destroying a frame runs destructors that may start or stop routines; collect first.
  std::vector<std::unique_ptr<RoutineState>> dead = std::move(dead_);
  dead.clear();
  for (auto& r : routines_)
    if (r->finished && !r->running) dead.push_back(std::move(r));
  if (dead.empty()) {
    dead_ = std::move(dead);
    return;
  }
  // The moved-out slots are null. They go before any frame is destroyed, because a destructor
  // calling Stop or IsRunning would dereference them.
  std::erase_if(routines_, [](const auto& r) { return !r; });
  for (auto& r : dead)
    if (r->root) std::exchange(r->root, {}).destroy();
  // Ended states are kept for the next routines, as many as were ever alive at once.
  for (auto& r : dead) {
    *r = RoutineState{};
    spare_.push_back(std::move(r));
  }
  dead.clear();
  dead_ = std::move(dead);
}

}  // namespace engine
