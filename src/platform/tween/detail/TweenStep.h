#pragma once
// One leg of what a tween does (a value change, a wait, a timeline of nested tweens). TweenCore
// wraps a step with delay, loops, ease and callbacks; steps only say where they are at a leg time.
#include "platform/engine/Object.h"

namespace engine {

class TweenCore;

class TweenStep {
 public:
  virtual ~TweenStep() = default;
  // Seconds of one leg. For a speed-based step that has not begun, from the current values.
  virtual double LegDuration() const = 0;
  // First run: capture start values.
  virtual void Begin() {}
  // Plays one leg from leg time `from` to `to` in seconds (from <= to); `backwards` is a yoyo leg.
  virtual void Play(TweenCore& self, double from, double to, bool backwards) = 0;
  // A new leg follows the one just ended.
  virtual void NextLeg(bool incremental) { (void)incremental; }
  // Back to the first leg with the values captured at Begin, without touching the target.
  virtual void Reset() {}
  // Writes the values of the first leg's start to the target (restarts).
  virtual void ApplyStart() {}
  // False when the step cannot do it (sequences and waits).
  virtual bool SetRelative() { return false; }
  virtual bool SetSpeedBased() { return false; }
  // Nested tweens (sequences only).
  virtual bool UsesTarget(ObjectId id) const {
    (void)id;
    return false;
  }
  virtual bool TargetsAlive() const { return true; }
  virtual void KillNested() {}
  virtual bool HasSpeedBased() const { return false; }
};

}  // namespace engine
