/*
 * Turns fractional time units into 100 ns ticks and does the arithmetic on them, pinning results
 * to the int64 range instead of letting them wrap. Each factory passes its unit size to one shared
 * conversion.
 */
#include "platform/storage/TimeSpan.h"

#include <cmath>

namespace engine {
namespace {

TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
  if (std::isnan(value)) return TimeSpan::Zero();
  // Rounds after scaling, so 0.00016 ms is 1.6 ticks and gives 2.
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // 2^63 is exactly representable; anything at or past it would overflow the cast.
  if (ticks >= 9223372036854775808.0) return TimeSpan::MaxValue();
  if (ticks <= -9223372036854775808.0) return TimeSpan::MinValue();
  return TimeSpan(static_cast<int64_t>(ticks));
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  // Only operands of the same sign can overflow, so the sign of b alone tells which end was
  // passed.
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
  return r;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) { return FromUnits(ms, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }

TimeSpan TimeSpan::Duration() const { return _ticks < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator+(TimeSpan o) const { return TimeSpan(SaturatingAdd(_ticks, o._ticks)); }

TimeSpan TimeSpan::operator-(TimeSpan o) const {
  // MinValue has no positive counterpart, so it can't be negated and added. From zero up the true
  // result exceeds the maximum; below zero it fits, as -1 - MinValue is exactly MaxValue.
  if (o._ticks == INT64_MIN) return _ticks >= 0 ? MaxValue() : TimeSpan(_ticks - INT64_MIN);
  return TimeSpan(SaturatingAdd(_ticks, -o._ticks));
}

TimeSpan TimeSpan::operator-() const { return _ticks == INT64_MIN ? MaxValue() : TimeSpan(-_ticks); }

}  // namespace engine
