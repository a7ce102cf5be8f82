/*
 * Plays a swell, rock and settle animation on its own transform at moments taken from a time grid.
 * Awake fixes the grid's origin in a static shared by the badges and stores the resting pose.
 * Update compares game time with the next moment, runs Wobble and asks ScheduleNext for the
 * following one.
 */
#include "city/BadgeAnimation.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/StaticResets.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"

namespace {
using Self = BadgeAnimation;
const bool kRegistered = engine::ComponentType<Self>("BadgeAnimation")
                             .Field("_delay", &Self::_delay)
                             .Field("_rotationLoops", &Self::_rotationLoops)
                             .Field("_scaleMultiplyer", &Self::_scaleMultiplyer)
                             .Field("_rotationValue", &Self::_rotationValue)
                             .Field("_scaleTime", &Self::_scaleTime)
                             .Field("_rotationSpeed", &Self::_rotationSpeed)
                             .Register();
const bool kReset = engine::StaticResets::Add("BadgeAnimation", [] { BadgeAnimation::ResetStatics(); });
}  // namespace

// With start 10, delay 3 and now 17, two whole periods have passed, so the result is 10 + 3 × 3 =
// 19. At exactly 16 it is also 19, because the result lies after now and one moment cannot fire
// twice.
double BadgeAnimation::NextOnGrid(double startTime, double now, double delay) {
  // Avoids dividing by zero; the next wobble is then due at once.
  if (delay <= 0) return now;
  return startTime + delay * (std::floor((now - startTime) / delay) + 1);
}

void BadgeAnimation::Awake() {
  const double now = engine::Time::Now();
  if (_startTime < 0) {
    _startTime = now;
    _nextAnimationTime = now + _delay;
  } else {
    _nextAnimationTime = now == 0 ? _startTime + _delay : NextOnGrid(_startTime, now, _delay);
  }
  _startScale = transform()->LocalScale();
  _startRotation = transform()->LocalRotation();
}

// Moments missed while disabled are skipped, not played late.
void BadgeAnimation::OnEnable() { ScheduleNext(); }

void BadgeAnimation::ScheduleNext() {
  if (_startTime >= 0) _nextAnimationTime = NextOnGrid(_startTime, engine::Time::Now(), _delay);
}

void BadgeAnimation::Update() {
  if (engine::Time::Now() < _nextAnimationTime) return;
  Wobble();
  ScheduleNext();
}

void BadgeAnimation::Wobble() {
  if (sequence_.IsActive()) sequence_.Kill();
  engine::Transform* t = transform();
  // By default 12 / 240 gives 0.05 s per quarter swing, so the whole wobble lasts 0.15 + 0.05 + 2
  // × 0.2 + 0.05 + 0.15 = 0.8 s.
  const float turn = _rotationSpeed > 0 ? _rotationValue / _rotationSpeed : 0.1f;
  sequence_ = engine::Tweens::NewSequence();
  sequence_.Append(engine::Tweens::Scale(t, t->LocalScale() * _scaleMultiplyer, _scaleTime));
  sequence_.Append(engine::Tweens::LocalRotate(t, _startRotation - _rotationValue, turn));
  for (int i = 0; i < _rotationLoops; ++i) {
    sequence_.Append(engine::Tweens::LocalRotate(t, _startRotation + _rotationValue, 2 * turn));
    sequence_.Append(engine::Tweens::LocalRotate(t, _startRotation - _rotationValue, 2 * turn));
  }
  sequence_.Append(engine::Tweens::LocalRotate(t, _startRotation, turn));
  sequence_.Append(engine::Tweens::Scale(t, _startScale, _scaleTime));
}
