/*
 * Owns the list of top-level tweens and steps each one once per Advance, with every step guarded
 * so that an exception kills only the tween that threw. Callbacks may add or kill tweens in the
 * middle of a pass, so entries are only marked as killed then, and Compact removes them once the
 * pass is over.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/tween/detail/TweenCore.h"

namespace engine {

// One std::function made once: guarding each tween must not allocate every frame.
TweenSystem::TweenSystem() : stepCurrent_([this] { StepCurrent(); }) {}

TweenSystem::~TweenSystem() {
  // Handles kept past the engine read as inactive.
  for (auto& t : tweens_) t->KillSilently();
}

// Takes its input from members because the function stored in the constructor has no arguments;
// Advance must set both first.
void TweenSystem::StepCurrent() { current_->Step(currentDt_); }

void TweenSystem::Advance(float dt, float unscaledDt) {
  advancing_ = true;
  const size_t count = tweens_.size();  // tweens made by callbacks start next frame
  // Goes by index because a callback that adds a tween can reallocate the vector, which would
  // invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    // The raw pointer stays valid through the step, since nothing is erased while advancing_ is
    // set.
    TweenCore* c = tweens_[i].get();
    if (c->IsKilled() || c->IsNested()) continue;
    if (!c->TargetsAlive()) {
      c->KillSilently();
      continue;
    }
    if (!c->IsPlaying()) continue;
    // A dt of 0.02 at time scale 2 steps the tween by 0.04.
    double d = double(c->IsUnscaled() ? unscaledDt : dt) * c->TimeScale();
    if (d <= 0) continue;  // frozen by the time scale
    current_ = c;
    currentDt_ = d;
    if (!Engine::Guard("tween callback", stepCurrent_)) c->KillSilently();
  }
  current_ = nullptr;
  advancing_ = false;
  Compact();
}

void TweenSystem::Compact() {
  // Nested tweens leave the list too: their sequence drives them from then on.
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->IsKilled() || t->IsNested(); });
}

Tween TweenSystem::Add(std::shared_ptr<TweenCore> core) {
  tweens_.push_back(core);
  return Tween(std::move(core));
}

int TweenSystem::Kill(ObjectId target, bool complete) {
  if (target.IsNull()) return 0;
  int killed = 0;
  // Completing may fire callbacks that add tweens; walk a copy.
  auto snapshot = tweens_;
  for (auto& t : snapshot) {
    // Checked at each turn, as a callback from an earlier kill may have killed this one already.
    if (t->IsKilled() || t->IsNested() || !t->UsesTarget(target)) continue;
    if (!Engine::Guard("tween callback", [&] { t->Kill(complete); })) t->KillSilently();
    ++killed;
  }
  // During Advance, erasing would shift the entries under its index loop; Advance compacts at its
  // own end.
  if (!advancing_) Compact();
  return killed;
}

void TweenSystem::KillAll(bool complete) {
  // Tweens added by completion callbacks aren't in the copy, so they survive the call.
  auto snapshot = tweens_;
  for (auto& t : snapshot) {
    if (t->IsKilled() || t->IsNested()) continue;
    if (!Engine::Guard("tween callback", [&] { t->Kill(complete); })) t->KillSilently();
  }
  if (!advancing_) Compact();
}

bool TweenSystem::IsTweening(ObjectId target) const {
  if (target.IsNull()) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<TweenCore>& t) {
    // A completed tween that was kept doesn't count as tweening, though ActiveCount still includes
    // it.
    return !t->IsKilled() && !t->IsNested() && !t->IsComplete() && t->UsesTarget(target);
  });
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(),
                    [](const std::shared_ptr<TweenCore>& t) { return !t->IsKilled() && !t->IsNested(); }));
}

}  // namespace engine
