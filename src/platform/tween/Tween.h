#pragma once
// Handle to a running tween, made by the Tweens factories. Cheap to copy and safe to keep: once
// the tween is killed (or finished and auto-killed) every call on it is a no-op and IsActive()
// reads false. Setters return the handle for chaining; set them before the first frame.
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace engine {

class Object;
class TweenCore;

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core);

  Tween& SetEase(Ease ease);
  // n = -1 (any negative): forever.
  Tween& SetLoops(int n, LoopType type = LoopType::Restart);
  // Seconds before the first leg; once, not per loop.
  Tween& SetDelay(float seconds);
  // True: advance in unscaled (real) time, unaffected by Time::SetTimeScale.
  Tween& SetUpdate(bool unscaled);
  // The end value is added to the start value.
  Tween& SetRelative();
  // The duration given is a speed (units or degrees per second). Not inside sequences.
  Tween& SetSpeedBased();
  // False keeps the tween after it completes, so it can be restarted (reusable handles).
  Tween& SetAutoKill(bool autoKill);
  // Multiplies this tween's own time (top-level tweens only).
  Tween& SetTimeScale(float scale);
  // The object the tween belongs to: destroyed with it, found by Tweens::Kill(target).
  Tween& SetTarget(Object* target);
  // Every step of the tween, after the value is set.
  Tween& OnUpdate(std::function<void()> fn);
  // End of each loop leg (and of the last).
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  // When killed by a call or by auto-kill; not when its target was destroyed.
  Tween& OnKill(std::function<void()> fn);

  void Play();
  void Pause();
  // Back to the start values (delay included) and playing.
  void Restart();
  // Jumps to the end with its callbacks; an endless tween ends its current leg.
  void Complete();
  void Kill(bool complete = false);

  // Not killed (a completed tween kept with SetAutoKill(false) stays active).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played, loops included, delay excluded.
  float Elapsed() const;
  // Seconds of all loops, delay excluded; infinity for endless loops.
  float Duration() const;
  float TimeScale() const;

  bool operator==(const Tween& other) const { return core_ == other.core_; }
  explicit operator bool() const { return IsActive(); }
  const std::shared_ptr<TweenCore>& Core() const { return core_; }

 protected:
  // Runs a control that fires callbacks; an exception is logged and kills only this tween.
  void Guarded(const std::function<void()>& fn);
  std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
