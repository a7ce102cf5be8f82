/*
 * Turns elapsed seconds into delay, legs and callbacks for one tween. Step does the work, and
 * Complete and Kill(true) run through it, so callbacks fire in the usual order. A callback may
 * restart or kill its own tween, so Step remembers the generation and stops once that changes or
 * the tween is killed.
 */
#include "platform/tween/detail/TweenCore.h"

#include <algorithm>
#include <limits>

namespace engine {

TweenCore::TweenCore(std::unique_ptr<TweenStep> step) : step_(std::move(step)) {}

TweenCore& TweenCore::Root() {
  TweenCore* c = this;
  while (c->parent_) c = c->parent_;
  return *c;
}

void TweenCore::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
}

// After completion legTime_ still holds a full leg that completedLoops_ already counts, so it is
// left out.
double TweenCore::Elapsed() const {
  double leg = step_->LegDuration();
  return completedLoops_ * leg + (complete_ ? 0 : legTime_);
}

double TweenCore::Duration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return step_->LegDuration() * loops_;
}

bool TweenCore::LastLegDone() const {
  return (loops_ >= 0 && completedLoops_ >= loops_) || (stopAfter_ >= 0 && completedLoops_ >= stopAfter_);
}

bool TweenCore::Fire(const Callback& fn, uint32_t generation) {
  if (fn) fn();  // an exception goes up to the guard that stepped the root
  return generation == generation_ && !killed_;
}

double TweenCore::Step(double dt) {
  if (killed_ || complete_) return dt;
  if (delayLeft_ > 0) {
    if (dt < delayLeft_ - kEpsilon) {
      delayLeft_ -= dt;
      return 0;
    }
    // A step of 0.5 s against a remaining delay of 0.3 s leaves 0.2 s for the first leg.
    dt = std::max(0.0, dt - delayLeft_);
    delayLeft_ = 0;
  }
  const uint32_t gen = generation_;
  // Begin runs once: ResetForReplay leaves begun_ set, so a replay keeps the start captured here.
  if (!begun_) {
    begun_ = true;
    step_->Begin();
  }
  const double leg = step_->LegDuration();
  for (;;) {
    const bool backwards = loopType_ == LoopType::Yoyo && completedLoops_ % 2 == 1;
    const double left = leg - legTime_;
    if (dt < left - kEpsilon) {
      step_->Play(*this, legTime_, legTime_ + dt, backwards);
      if (gen != generation_ || killed_) return 0;
      legTime_ += dt;
      Fire(onUpdate, gen);
      return 0;
    }
    // Plays up to exactly `leg`, so the end is reached whatever the frame time. At 0.8 s into a 1
    // s leg, a step of 0.5 s finishes it and carries 0.3 s on.
    step_->Play(*this, legTime_, leg, backwards);
    if (gen != generation_ || killed_) return 0;
    legTime_ = leg;
    dt = std::max(0.0, dt - std::max(0.0, left));
    ++completedLoops_;
    if (LastLegDone()) {
      // Set before the callbacks, so a Complete call from one of them returns at once.
      complete_ = true;
      if (!Fire(onUpdate, gen) || !Fire(onStepComplete, gen) || !Fire(onComplete, gen)) return 0;
      // Nested tweens stay: their sequence may replay them.
      if (autoKill_ && !parent_) Kill(false);
      return dt;
    }
    if (!Fire(onStepComplete, gen)) return 0;
    legTime_ = 0;
    step_->NextLeg(loopType_ == LoopType::Incremental);
    if (leg <= 0) {
      // Zero-length legs advance one per step, so an endless one cannot hang the frame.
      Fire(onUpdate, gen);
      return 0;
    }
  }
}

void TweenCore::ResetForReplay() {
  // Tells a Step or a sequence's Play still on the stack that its state is stale.
  ++generation_;
  legTime_ = 0;
  completedLoops_ = 0;
  delayLeft_ = delay_;
  stopAfter_ = -1;
  complete_ = false;
  step_->Reset();
}

void TweenCore::ApplyStart() {
  if (begun_) step_->ApplyStart();
}

void TweenCore::Restart() {
  if (killed_) return;
  ResetForReplay();
  ApplyStart();
  playing_ = true;
}

void TweenCore::Complete() {
  if (killed_ || complete_) return;
  if (loops_ < 0) stopAfter_ = completedLoops_ + 1;
  int legsLeft = (loops_ < 0 ? stopAfter_ : loops_) - completedLoops_;
  // With 3 loops of 1 s, one done, 0.4 s into the second and no delay left: 2 * 1 - 0.4 = 1.6 s.
  double remaining = delayLeft_ + legsLeft * step_->LegDuration() - legTime_;
  // Anything beyond the end comes back as the remainder.
  Step(std::max(0.0, remaining) + 1.0);
}

void TweenCore::Kill(bool complete) {
  if (killed_) return;
  if (complete) Complete();
  if (killed_) return;  // completing auto-killed it
  // Set before onKill runs, so a Kill from inside that callback does nothing.
  killed_ = true;
  playing_ = false;
  step_->KillNested();
  if (onKill) onKill();
}

void TweenCore::KillSilently() {
  if (killed_) return;
  killed_ = true;
  playing_ = false;
  step_->KillNested();
}

bool TweenCore::UsesTarget(ObjectId id) const {
  return (!target_.IsNull() && target_ == id) || step_->UsesTarget(id);
}

bool TweenCore::TargetsAlive() const {
  if (!target_.IsNull() && !Object::Resolve(target_)) return false;
  return step_->TargetsAlive();
}

}  // namespace engine
