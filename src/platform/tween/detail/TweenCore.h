#pragma once
// The shared state behind a Tween handle: one step wrapped with delay, loops, ease, callbacks and
// the target it belongs to. TweenSystem advances top-level cores; a Sequence advances its nested
// ones. Step(dt) consumes time and returns what is left once the tween completes, so a sequence
// or a loop hands the remainder on and nothing is lost at a boundary.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/detail/TweenStep.h"

namespace engine {

class TweenCore {
 public:
  using Callback = std::function<void()>;
  // Slack in seconds under which a leg counts as finished (float frame times add up unevenly).
  static constexpr double kEpsilon = 1e-6;

  explicit TweenCore(std::unique_ptr<TweenStep> step);
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  TweenStep& Body() { return *step_; }
  const TweenStep& Body() const { return *step_; }

  Ease GetEase() const { return ease_; }
  void SetEase(Ease ease) { ease_ = ease; }
  // n < 0: forever; 0 counts as 1.
  void SetLoops(int loops, LoopType type);
  int Loops() const { return loops_; }
  void SetDelay(double seconds) { delay_ = delayLeft_ = seconds > 0 ? seconds : 0; }
  bool IsUnscaled() const { return unscaled_; }
  void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
  void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
  void SetTarget(ObjectId target) { target_ = target; }
  ObjectId Target() const { return target_; }

  Callback onUpdate, onStepComplete, onComplete, onKill;

  bool IsKilled() const { return killed_; }
  bool IsComplete() const { return complete_; }
  bool IsPlaying() const { return playing_ && !complete_ && !killed_; }
  bool HasBegun() const { return begun_; }
  bool IsNested() const { return parent_ != nullptr; }
  void SetParent(TweenCore* parent) { parent_ = parent; }
  TweenCore& Root();
  uint32_t Generation() const { return generation_; }

  // Seconds played, loops included, delay excluded.
  double Elapsed() const;
  // Seconds of all loops without the delay (infinite for endless loops).
  double Duration() const;
  // Delay plus Duration: the room the tween takes in a sequence.
  double TotalDuration() const { return delay_ + Duration(); }

  double Step(double dt);
  void Play() { playing_ = true; }
  void Pause() { playing_ = false; }
  void Restart();
  // Jumps to the end, firing the callbacks on the way; an endless tween ends its current leg.
  void Complete();
  void Kill(bool complete);
  // Kill without callbacks: the target is gone or a callback threw.
  void KillSilently();

  // Sequences replaying their nested tweens.
  void ResetForReplay();
  void ApplyStart();
  bool UsesTarget(ObjectId id) const;
  // False when the target (or a nested tween's that is still to run) was destroyed.
  bool TargetsAlive() const;

 private:
  bool LastLegDone() const;
  // Runs a callback; false when it killed, restarted or completed this tween meanwhile.
  bool Fire(const Callback& fn, uint32_t generation);

  std::unique_ptr<TweenStep> step_;
  TweenCore* parent_ = nullptr;
  ObjectId target_;
  Ease ease_ = kDefaultEase;
  LoopType loopType_ = LoopType::Restart;
  int loops_ = 1;
  int stopAfter_ = -1;  // leg count at which an endless tween asked to complete stops
  double delay_ = 0;
  double delayLeft_ = 0;
  double legTime_ = 0;
  int completedLoops_ = 0;
  float timeScale_ = 1;
  uint32_t generation_ = 0;
  bool unscaled_ = false;
  bool autoKill_ = true;
  bool playing_ = true;
  bool begun_ = false;
  bool complete_ = false;
  bool killed_ = false;
};

}  // namespace engine
