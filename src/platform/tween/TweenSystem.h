#pragma once
// Owns every top-level tween and advances it once per frame, after timed sequences, in scaled or
// unscaled time per tween. A tween whose target was destroyed is dropped before it is stepped;
// an exception from a tween's callback is logged and ends only that tween. Reached through
// Engine::Current().System<TweenSystem>(); game code uses the Tweens factories.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace engine {

class TweenCore;

class TweenSystem : public FrameSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;

  void Advance(float dt, float unscaledDt) override;

  // Starts advancing `core` from the next Advance (the same frame when called before it).
  Tween Add(std::shared_ptr<TweenCore> core);
  // Kills every tween using the target (sequences included when a nested tween does); returns
  // how many.
  int Kill(ObjectId target, bool complete = false);
  void KillAll(bool complete = false);
  // A tween using the target is alive and not yet complete.
  bool IsTweening(ObjectId target) const;
  // Top-level tweens alive (playing, paused or kept after completing).
  int ActiveCount() const;

 private:
  void Compact();
  void StepCurrent();

  std::vector<std::shared_ptr<TweenCore>> tweens_;
  std::function<void()> stepCurrent_;
  TweenCore* current_ = nullptr;
  double currentDt_ = 0;
  bool advancing_ = false;
};

}  // namespace engine
