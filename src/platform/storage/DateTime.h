#pragma once
// A calendar date and time in 100 ns ticks since 0001-01-01T00:00:00 plus a kind, modelled on the
// .NET type because the game stores date-times (reward timers, sessions, streak days) that must
// round-trip exactly through the "o" ISO text. Local means the process time zone (TZ respected).
#include <nlohmann/json_fwd.hpp>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// Arithmetic saturates at MinValue()/MaxValue() rather than failing: a timer pushed past year 9999
// stays at the end of time, and nothing throws into the frame loop. Comparisons look at the ticks
// only and ignore the kind, as .NET does.
class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
  // Ticks of 1970-01-01T00:00:00.
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Ticks outside [0, MaxTicks] are clamped into it.
  explicit constexpr DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : _ticks(ticks < 0          ? 0
               : ticks > MaxTicks ? MaxTicks
                                  : ticks),
        _kind(kind) {}
  // An impossible date or time (Feb 30, hour 24, ...) is logged as an error and gives MinValue.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(0); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime UtcNow();
  static DateTime Now();
  // Local midnight of the current local day.
  static DateTime Today();
  static constexpr DateTime SpecifyKind(DateTime d, DateTimeKind kind) { return DateTime(d._ticks, kind); }

  static bool IsLeapYear(int year);
  // 0 for a month outside 1..12.
  static int DaysInMonth(int year, int month);

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr DateTimeKind Kind() const { return _kind; }
  // Midnight of the same day, same kind.
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  int Millisecond() const { return TimeOfDay().Milliseconds(); }
  engine::DayOfWeek DayOfWeek() const;
  // 1..366.
  int DayOfYear() const;

  // Rounded to the nearest tick; NaN leaves the value unchanged.
  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
  DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
  DateTime AddMilliseconds(double ms) const { return *this + TimeSpan::FromMilliseconds(ms); }
  DateTime AddTicks(int64_t ticks) const { return *this + TimeSpan(ticks); }
  DateTime Add(TimeSpan span) const { return *this + span; }

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  // The kinds are not reconciled, as in .NET: convert both to UTC first for an elapsed time.
  TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

  constexpr bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
  constexpr auto operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }

  // Unspecified counts as local here and as UTC in ToLocalTime, as in .NET. A local time that
  // falls in a daylight-saving gap or overlap is read with the zone's standard offset.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // A Utc value at the Unix time (saturating at the range ends).
  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime FromUnixMilliseconds(int64_t ms);
  // Of the UTC instant (Unspecified counts as local), rounded down to whole units.
  int64_t ToUnixSeconds() const;
  int64_t ToUnixMilliseconds() const;

  // The .NET "o" text: 2026-12-23T01:02:03.1234567 with "Z" for Utc or the zone's offset at that
  // time ("+01:00") for Local; offsets are written in whole minutes like .NET does.
  std::string ToIso() const;
  // Accepts the "o" text with 0 to 7 fraction digits. "Z" gives Utc, an offset gives Local
  // (converted to the process zone), no suffix gives Unspecified. nullopt for anything else or
  // for a result outside the range.
  static std::optional<DateTime> ParseIso(std::string_view text);

 private:
  int64_t _ticks = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
};

// JSON form: the ToIso() text as a string. from_json throws nlohmann::json::type_error for a value
// that is not a string and other_error for text ParseIso refuses.
void to_json(nlohmann::json& j, const DateTime& d);
void from_json(const nlohmann::json& j, DateTime& d);

}  // namespace engine
