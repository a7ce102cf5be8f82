#pragma once
// Timed sequences as C++20 coroutines. A routine is a function returning Coroutine that awaits
// the waits below; a component starts it with StartCoroutine. Routines may await other routines
// (they run inline, as one sequence) or the handle of a routine started elsewhere.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/DenseBlocks.h"

namespace engine {

struct CoroutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const CoroutineHandle&) const = default;
};

// What a suspended routine waits for; filled in by the awaitables, read by the scheduler.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until, EndOfFrame, Routine };
  Kind kind = Kind::NextFrame;
  double until = 0;                 // scaled or real time at which the wait ends
  std::function<bool()> condition;  // Until: resume when true
  CoroutineHandle routine;          // Routine: resume when it has ended
};

struct RoutineState;

class Coroutine {
 public:
  struct promise_type {
    // A routine that waits, repeats or is started by every collision would otherwise reach
    // the heap each time.
    static void* operator new(std::size_t size) { return DenseBlocks::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { DenseBlocks::Free(frame, size); }
    RoutineState* state = nullptr;  // the whole routine this frame belongs to
    std::coroutine_handle<> continuation;
    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : h_(h) {}
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  ~Coroutine() {
    if (h_) h_.destroy();
  }
  bool Valid() const { return static_cast<bool>(h_); }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it inline, as part of the awaiting sequence.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
  void await_resume() const {}

 private:
  template <class P>
  friend struct WaitAwaiter;
  Handle h_;
};

// Base of the wait awaitables: records the wait on the routine and suspends.
struct WaitBase {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Record(h.promise().state, h);
  }
  void await_resume() const noexcept {}
  void Record(RoutineState* state, std::coroutine_handle<> h);
};

// One frame: resumes in the next frame's routine phase.
struct NextFrame : WaitBase {};
// Seconds of game time (scaled; frozen while the time scale is 0).
struct WaitForSeconds : WaitBase {
  explicit WaitForSeconds(float seconds);
};
// Seconds of real time (unscaled).
struct WaitForSecondsRealtime : WaitBase {
  explicit WaitForSecondsRealtime(float seconds);
};
// Checked every frame; resumes in the first frame where the condition is true.
struct WaitUntil : WaitBase {
  explicit WaitUntil(std::function<bool()> condition);
};
struct WaitWhile : WaitBase {
  explicit WaitWhile(std::function<bool()> condition);
};
// Resumes after rendering, before deferred destroys.
struct WaitForEndOfFrame : WaitBase {
  WaitForEndOfFrame();
};
// Waits until the routine behind the handle has ended (or never existed).
struct WaitForRoutine : WaitBase {
  explicit WaitForRoutine(CoroutineHandle routine);
};
// A custom wait: keeps waiting while KeepWaiting() answers true.
class CustomYield {
 public:
  virtual ~CustomYield() = default;
  virtual bool KeepWaiting() = 0;
};
struct WaitFor : WaitBase {
  explicit WaitFor(std::shared_ptr<CustomYield> yield);
};

}  // namespace engine
