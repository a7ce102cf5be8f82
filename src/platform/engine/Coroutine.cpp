/*
 * Links nested coroutines into one routine and records what that routine is waiting for. An
 * awaited child takes over the parent's state and runs at once, and its end leads back to the
 * parent. Throughout, resumePoint is kept at the innermost suspended coroutine, where the routine
 * has to go on.
 */
#include "platform/engine/Coroutine.h"

#include "platform/engine/CoroutineScheduler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace engine {

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  // A stored error stops the chain here: the parent is not resumed. Only a coroutine without a
  // continuation, the outermost one, marks the routine finished.
  if (p.continuation && !(p.state && p.state->error)) {
    if (p.state) p.state->resumePoint = p.continuation;
    return p.continuation;
  }
  if (p.state && !p.continuation) p.state->finished = true;
  return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() {
  // With no shared state to hold the error, it goes on to whoever resumed the coroutine.
  if (state)
    state->error = std::current_exception();
  else
    throw;
}

std::coroutine_handle<> Coroutine::await_suspend(std::coroutine_handle<> parent) {
  // The parent is one of ours: its promise holds the routine state.
  auto parentTyped = std::coroutine_handle<promise_type>::from_address(parent.address());
  auto& child = h_.promise();
  child.state = parentTyped.promise().state;
  child.continuation = parent;
  if (child.state) child.state->resumePoint = h_;
  return h_;
}

void WaitBase::Record(RoutineState* state, std::coroutine_handle<> h) {
  if (!state) return;
  state->wait = std::move(wait);
  state->resumePoint = h;
}

WaitForSeconds::WaitForSeconds(float seconds) {
  wait.kind = RoutineWait::Kind::ScaledSeconds;
  // The deadline counts from the creation of the wait object, not from the moment it is awaited.
  wait.until = Time::Now() + seconds;
}

WaitForSecondsRealtime::WaitForSecondsRealtime(float seconds) {
  wait.kind = RoutineWait::Kind::RealSeconds;
  wait.until = Time::RealtimeSinceStartup() + seconds;
}

WaitUntil::WaitUntil(std::function<bool()> condition) {
  wait.kind = RoutineWait::Kind::Until;
  wait.condition = std::move(condition);
}

WaitWhile::WaitWhile(std::function<bool()> condition) {
  wait.kind = RoutineWait::Kind::Until;
  wait.condition = [c = std::move(condition)] { return !c(); };
}

WaitForEndOfFrame::WaitForEndOfFrame() { wait.kind = RoutineWait::Kind::EndOfFrame; }

WaitForRoutine::WaitForRoutine(CoroutineHandle routine) {
  wait.kind = RoutineWait::Kind::Routine;
  wait.routine = routine;
}

WaitFor::WaitFor(std::shared_ptr<CustomYield> yield) {
  wait.kind = RoutineWait::Kind::Until;
  // A null yield makes the condition true, so it does not hold the routine.
  wait.condition = [y = std::move(yield)] { return !y || !y->KeepWaiting(); };
}

}  // namespace engine
