/*
 * Maps normalised time to eased progress through a table of stateless curve functions. Evaluate is
 * the way in: it clamps the time, then uses the enum value as the table index, so the curves can
 * assume 0..1. Position alone ties a curve to its enum value, so two swapped entries would still
 * compile.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float Linear(float t) { return t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return std::sin(t * kPi / 2); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1) / 2; }

// Polynomial families share one shape: in = t^n, out = 1 - (1-t)^n, in-out joins both halves.
template <int N>
float InPow(float t) {
  return std::pow(t, float(N));
}
template <int N>
float OutPow(float t) {
  return 1 - std::pow(1 - t, float(N));
}
template <int N>
float InOutPow(float t) {
  // The halves meet at 0.5. For N = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 -
  // 0.25 / 2 = 0.875.
  return t < 0.5f ? std::pow(2.f, float(N - 1)) * std::pow(t, float(N))
                  : 1 - std::pow(-2 * t + 2, float(N)) / 2;
}

// The power is still 2^-10 at t = 0, about 0.001, so the start is pinned to an exact 0; OutExpo
// pins its end for the same reason.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10); }
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t); }
float InOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
}

// The max keeps rounding from handing sqrt a negative number, which would give NaN.
float InCirc(float t) { return 1 - std::sqrt(std::max(0.f, 1 - t * t)); }
float OutCirc(float t) { return std::sqrt(std::max(0.f, 1 - (t - 1) * (t - 1))); }
float InOutCirc(float t) {
  return t < 0.5f ? (1 - std::sqrt(std::max(0.f, 1 - 4 * t * t))) / 2
                  : (std::sqrt(std::max(0.f, 1 - (-2 * t + 2) * (-2 * t + 2))) + 1) / 2;
}

// The subtracted square wins early on, so the curve first dips below zero: about -0.088 at t =
// 0.5.
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float OutBack(float t) {
  float u = t - 1;
  return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
  constexpr float c = kBackInOut;
  return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                  : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
}

float InElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // At t = 0 this would give about -0.0005, not 0, hence the early returns at both ends.
  return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
}
float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
}
float InOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s = std::sin((20 * t - 11.125f) * kElasticInOut);
  // At t = 0.5 the sine is -1 and both powers are 1, so either branch gives 0.5 and the halves
  // join without a jump.
  return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * s) / 2 : (std::pow(2.f, -20 * t + 10) * s) / 2 + 1;
}

float OutBounce(float t) {
  // n is d squared, so the first parabola reaches exactly 1 at t = 1/d. Each later arc is centred
  // on its own span and lifted to touch 1 at the span's ends: the second is 0.25 + 0.75 at t =
  // 2/d.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) {
  return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

// Ends back near 0 rather than 1, so a tween using it finishes at its start value.
float Flash(float t) { return std::sin(kPi * t); }

using EaseFn = float (*)(float);
// Indexed by Ease; the static_assert keeps the table and the enum in step.
// clang-format off
constexpr std::array<EaseFn, static_cast<size_t>(Ease::Count)> kTable = {
    Linear,
    InSine, OutSine, InOutSine,
    InPow<2>, OutPow<2>, InOutPow<2>,
    InPow<3>, OutPow<3>, InOutPow<3>,
    InPow<4>, OutPow<4>, InOutPow<4>,
    InPow<5>, OutPow<5>, InOutPow<5>,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash,
};
// clang-format on
static_assert(kTable.back() != nullptr, "every Ease needs an entry in kTable");

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  auto i = static_cast<size_t>(ease);
  // A negative ease becomes a huge size_t, so this one comparison catches both ends of the range.
  return i < kTable.size() ? kTable[i](t) : t;
}

}  // namespace engine
