#pragma once
// A step that moves one value (float, Vec2, Vec3 or Color) from its start to an end through a
// getter and setter. The start is read when the tween first runs; relative ends add to it and
// speed-based steps turn their seconds into units per second.
#include <cmath>
#include <functional>
#include <optional>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/detail/TweenCore.h"
#include "platform/tween/detail/TweenStep.h"

namespace engine {

namespace tween_values {
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
// Unclamped, so overshooting eases overshoot the value too.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
inline Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline float Distance(float a, float b) { return std::fabs(b - a); }
inline float Distance(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
inline float Distance(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }
inline float Distance(Color a, Color b) {
  Color d = Sub(b, a);
  return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}
}  // namespace tween_values

template <class T>
class ValueStep final : public TweenStep {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  // Turns an absolute end into the end actually reached from `from` (shortest rotation).
  using EndRule = T (*)(T from, T end);

  ValueStep(Getter get, Setter set, T end, double seconds, EndRule rule = nullptr)
      : get_(std::move(get)), set_(std::move(set)), end_(end), seconds_(seconds), rule_(rule) {}

  // A fixed start instead of the getter's value (number tweens).
  void SetFrom(T from) { fixedFrom_ = from; }

  double LegDuration() const override {
    if (!speedBased_) return seconds_;
    if (begun_) return duration_;
    T from = fixedFrom_ ? *fixedFrom_ : get_();
    return SpeedDuration(from, EndFrom(from));
  }

  void Begin() override {
    from0_ = fixedFrom_ ? *fixedFrom_ : get_();
    to0_ = EndFrom(from0_);
    from_ = from0_;
    to_ = to0_;
    duration_ = speedBased_ ? SpeedDuration(from0_, to0_) : seconds_;
    begun_ = true;
  }

  void Play(TweenCore& self, double, double to, bool backwards) override {
    double d = duration_;
    float u = d > 0 ? static_cast<float>(to / d) : 1.f;
    if (backwards) u = 1 - u;
    set_(tween_values::Lerp(from_, to_, Evaluate(self.GetEase(), u)));
  }

  void NextLeg(bool incremental) override {
    if (!incremental) return;
    T change = tween_values::Sub(to_, from_);
    from_ = to_;
    to_ = tween_values::Add(to_, change);
  }

  void Reset() override {
    from_ = from0_;
    to_ = to0_;
  }

  void ApplyStart() override {
    if (begun_) set_(from0_);
  }

  bool SetRelative() override {
    relative_ = true;
    return true;
  }
  bool SetSpeedBased() override {
    speedBased_ = true;
    return true;
  }
  bool HasSpeedBased() const override { return speedBased_; }

 private:
  T EndFrom(T from) const {
    if (relative_) return tween_values::Add(from, end_);
    return rule_ ? rule_(from, end_) : end_;
  }
  double SpeedDuration(T from, T to) const {
    return seconds_ > 0 ? tween_values::Distance(from, to) / seconds_ : 0;
  }

  Getter get_;
  Setter set_;
  T end_;
  double seconds_;  // units per second when speed-based
  EndRule rule_;
  std::optional<T> fixedFrom_;
  bool relative_ = false;
  bool speedBased_ = false;
  bool begun_ = false;
  double duration_ = 0;
  T from0_{}, to0_{}, from_{}, to_{};
};

}  // namespace engine
