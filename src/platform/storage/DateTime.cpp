/*
 * Converts between a tick count and calendar parts, Unix times, ISO text and the process time
 * zone. Calendar work goes through day numbers counted from 1970. Zone work goes through
 * localtime_r, which answers only for UTC instants, so the local-to-UTC direction is found by
 * trying offsets. Public methods that need the zone call RefreshZone first, because the helpers
 * rely on it being loaded. Tick results pass through the clamping constructor or come from checked
 * parts, so plain division and remainder on stored ticks are enough.
 */
#include "platform/storage/DateTime.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/engine/Log.h"

namespace engine {
namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = DateTime::UnixEpochTicks / kTicksPerDay;

struct Civil {
  int year, month, day;
};

// Division in C++ truncates toward zero, so 1 is taken off when there is a remainder and the signs
// differ: FloorDiv(-1, 10) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Proleptic Gregorian day arithmetic relative to 1970-01-01 (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last. For
  // 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080
  // - 719468 is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, hence
// day 1, month 1 and, with the year moved back to a January start, 1970.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / kTicksPerDay - kUnixEpochDays); }

bool ValidParts(int year, int month, int day, int hour, int minute, int second, int ms) {
  // A month outside 1..12 needs no test of its own: DaysInMonth returns 0 for it and no day
  // passes. The -1 that Digits returns for bad text is refused here too.
  return year >= 1 && year <= 9999 && day >= 1 && day <= DateTime::DaysInMonth(year, month) && hour >= 0 &&
         hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && ms >= 0 && ms < 1000;
}

// The parts must have passed ValidParts, since nothing is checked here. 0001-01-01 at midnight
// gives 0.
int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days = DaysFromCivil(year, month, day) + kUnixEpochDays;
  return days * kTicksPerDay + ((hour * 60 + minute) * 60 + second) * kTicksPerSecond;
}

// The process zone: glibc only re-reads TZ in tzset(), so each conversion calls it once.
void RefreshZone() { tzset(); }

struct ZoneOffset {
  int64_t seconds = 0;
  bool isDst = false;
};

// The zone's offset at a UTC instant; instants outside the range use the nearest end.
ZoneOffset OffsetAtUtc(int64_t utcTicks) {
  if (utcTicks < 0) utcTicks = 0;
  if (utcTicks > DateTime::MaxTicks) utcTicks = DateTime::MaxTicks;
  // Instants before 1970 are negative here and must round down, or a fraction of a second would
  // move them into the next second.
  const time_t t = static_cast<time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, kTicksPerSecond));
  tm parts{};
  // A failed lookup yields a zero offset, so the time is treated as UTC.
  if (!localtime_r(&t, &parts)) return {};
  return {parts.tm_gmtoff, parts.tm_isdst > 0};
}

// The UTC instant (possibly just outside the range) of a local wall-clock time. A wall time in
// an overlap or a gap takes the standard offset, the rule .NET uses.
int64_t LocalToUtcTicks(int64_t localTicks) {
  // The offsets a day earlier and a day later lie on either side of a nearby zone change. One fits
  // when the instant it produces really has that offset. Take a zone going from +1 to +2 at 02:00:
  // for 02:30 in the gap neither fits, and the earlier, standard +1 is kept. In autumn, when 03:00
  // goes back to 02:00, both fit 02:30; the earlier one is daylight time, so the later +1 is
  // chosen. Both cases give 01:30 UTC.
  const ZoneOffset before = OffsetAtUtc(localTicks - kTicksPerDay);
  const ZoneOffset after = OffsetAtUtc(localTicks + kTicksPerDay);
  auto fits = [&](const ZoneOffset& o) {
    return OffsetAtUtc(localTicks - o.seconds * kTicksPerSecond).seconds == o.seconds;
  };
  const bool beforeFits = fits(before), afterFits = fits(after);
  ZoneOffset chosen = before;
  if (beforeFits != afterFits) {
    chosen = beforeFits ? before : after;
  } else if (before.isDst && !after.isDst) {
    chosen = after;
  }
  return localTicks - chosen.seconds * kTicksPerSecond;
}

// Returns -1 for text that is too short or holds anything but digits, so signs and spaces are
// refused as well.
int Digits(std::string_view s, size_t at, size_t count) {
  if (at + count > s.size()) return -1;
  int v = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
  if (!ValidParts(year, month, day, hour, minute, second, millisecond)) {
    Log::Error("DateTime: no such date-time {}-{}-{} {}:{}:{}.{}; using the minimum", year, month, day, hour,
               minute, second, millisecond);
    // The ticks keep their initial 0, while the requested kind stays set.
    return;
  }
  _ticks = TicksOf(year, month, day, hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

// 2000 is a leap year, 1900 is not.
bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::Date() const { return DateTime(_ticks - _ticks % kTicksPerDay, _kind); }
int DateTime::Year() const { return CivilOf(_ticks).year; }
int DateTime::Month() const { return CivilOf(_ticks).month; }
int DateTime::Day() const { return CivilOf(_ticks).day; }

// 0001-01-01 was a Monday.
engine::DayOfWeek DateTime::DayOfWeek() const {
  // Day 0 gives 1, Monday in the enum; day 6 gives 0, Sunday.
  return static_cast<engine::DayOfWeek>((_ticks / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
  const int64_t days = _ticks / kTicksPerDay - kUnixEpochDays;
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::operator+(TimeSpan span) const {
  int64_t r;
  // Handles only overflow of the 64-bit sum, where the sign of the span tells which end was
  // passed. A sum that fits but lies outside the range is clamped by the constructor.
  if (__builtin_add_overflow(_ticks, span.Ticks(), &r)) r = span.Ticks() > 0 ? MaxTicks : 0;
  return DateTime(r, _kind);
}

DateTime DateTime::operator-(TimeSpan span) const {
  int64_t r;
  // Subtracting a negative span moves forward, so the ends are swapped compared with addition.
  if (__builtin_sub_overflow(_ticks, span.Ticks(), &r)) r = span.Ticks() < 0 ? MaxTicks : 0;
  return DateTime(r, _kind);
}

DateTime DateTime::ToUniversalTime() const {
  if (_kind == DateTimeKind::Utc) return *this;
  RefreshZone();
  return DateTime(LocalToUtcTicks(_ticks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (_kind == DateTimeKind::Local) return *this;
  RefreshZone();
  return DateTime(_ticks + OffsetAtUtc(_ticks).seconds * kTicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  // Anything past these bounds is outside the range anyway; clamping first avoids overflow.
  constexpr int64_t kMaxSeconds = MaxTicks / kTicksPerSecond;
  // One second past the limit is enough: the product still fits in 64 bits, and the constructor
  // clamps the sum to MaxTicks.
  if (seconds > kMaxSeconds) seconds = kMaxSeconds + 1;
  if (seconds < -kMaxSeconds) seconds = -kMaxSeconds;
  return DateTime(UnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
  constexpr int64_t kMaxMs = MaxTicks / TimeSpan::TicksPerMillisecond;
  if (ms > kMaxMs) ms = kMaxMs + 1;
  if (ms < -kMaxMs) ms = -kMaxMs;
  return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixSeconds() const {
  // Rounding down matters before 1970: one millisecond before the epoch is second -1, not 0.
  return FloorDiv(ToUniversalTime()._ticks - UnixEpochTicks, kTicksPerSecond);
}

int64_t DateTime::ToUnixMilliseconds() const {
  return FloorDiv(ToUniversalTime()._ticks - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

std::string DateTime::ToIso() const {
  const Civil c = CivilOf(_ticks);
  const int64_t inDay = _ticks % kTicksPerDay;
  const int64_t secondOfDay = inDay / kTicksPerSecond;
  char text[64];
  int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", c.year, c.month, c.day,
                        static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                        static_cast<int>(secondOfDay % 60), static_cast<int>(inDay % kTicksPerSecond));
  if (_kind == DateTimeKind::Utc) {
    // Overwrites the terminator snprintf left at n, so a new one has to follow.
    text[n++] = 'Z';
    text[n] = '\0';
  } else if (_kind == DateTimeKind::Local) {
    RefreshZone();
    // Local minus UTC is the offset, and the division drops any odd seconds. Five hours behind UTC
    // gives -300, written as "-05:00"; the sign is split off so that hours and minutes print as
    // positive numbers.
    const int64_t minutes = (_ticks - LocalToUtcTicks(_ticks)) / TimeSpan::TicksPerMinute;
    const int64_t a = minutes < 0 ? -minutes : minutes;
    std::snprintf(text + n, sizeof text - n, "%c%02d:%02d", minutes < 0 ? '-' : '+', static_cast<int>(a / 60),
                  static_cast<int>(a % 60));
  }
  return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view s) {
  // 19 is the length of "2026-12-23T01:02:03". Testing it first keeps the fixed positions inside
  // the text.
  if (s.size() < 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  const int year = Digits(s, 0, 4), month = Digits(s, 5, 2), day = Digits(s, 8, 2);
  const int hour = Digits(s, 11, 2), minute = Digits(s, 14, 2), second = Digits(s, 17, 2);
  if (!ValidParts(year, month, day, hour, minute, second, 0)) return std::nullopt;
  int64_t ticks = TicksOf(year, month, day, hour, minute, second);

  size_t at = 19;
  if (at < s.size() && s[at] == '.') {
    int64_t fraction = 0, scale = kTicksPerSecond;
    size_t digits = 0;
    for (++at; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at, ++digits) {
      // The seventh digit already stands for a single tick, so an eighth could not be kept exactly
      // and is refused. For ".5" the scale is 1,000,000 and the fraction 5,000,000 ticks.
      if (digits == 7) return std::nullopt;
      scale /= 10;
      fraction += (s[at] - '0') * scale;
    }
    if (digits == 0) return std::nullopt;
    ticks += fraction;
  }

  if (at == s.size()) return DateTime(ticks, DateTimeKind::Unspecified);
  if (s[at] == 'Z' && at + 1 == s.size()) return DateTime(ticks, DateTimeKind::Utc);
  // An offset must be exactly six characters, such as "+01:00", and end the text. The length is
  // tested before the colon is looked up.
  if ((s[at] != '+' && s[at] != '-') || at + 6 != s.size() || s[at + 3] != ':') return std::nullopt;
  const int offsetHours = Digits(s, at + 1, 2), offsetMinutes = Digits(s, at + 4, 2);
  if (offsetHours < 0 || offsetMinutes < 0 || offsetMinutes > 59 ||
      offsetHours * 60 + offsetMinutes > 14 * 60)
    return std::nullopt;
  const int64_t offset = (s[at] == '-' ? -1 : 1) * (offsetHours * 60 + offsetMinutes);

  RefreshZone();
  // When the text carries the offset our zone gives that wall time, the wall time is kept as it
  // is: this is what makes Local values round-trip even where the zone offset has seconds (LMT).
  if ((ticks - LocalToUtcTicks(ticks)) / TimeSpan::TicksPerMinute == offset)
    return DateTime(ticks, DateTimeKind::Local);
  // Any other offset is taken to UTC and then to our zone: 12:00+05:00 is 07:00 UTC, which becomes
  // 08:00 in a zone at +01:00.
  const int64_t utc = ticks - offset * TimeSpan::TicksPerMinute;
  const int64_t local = utc + OffsetAtUtc(utc).seconds * kTicksPerSecond;
  // Tested here because the constructor would quietly clamp the value instead of refusing it.
  if (local < 0 || local > MaxTicks) return std::nullopt;
  return DateTime(local, DateTimeKind::Local);
}

void to_json(nlohmann::json& j, const DateTime& d) { j = d.ToIso(); }

void from_json(const nlohmann::json& j, DateTime& d) {
  const auto& text = j.get_ref<const std::string&>();
  const auto parsed = DateTime::ParseIso(text);
  if (!parsed) throw nlohmann::json::other_error::create(501, "not an ISO date-time: " + text, &j);
  // Reached only after a successful parse, so d keeps its old value when an error is thrown.
  d = *parsed;
}

}  // namespace engine
