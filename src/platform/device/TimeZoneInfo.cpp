/*
 * Decodes a TZif file into sorted transitions, local types and an optional POSIX rule, then
 * answers which local type holds at a UTC instant. FromTzif checks sizes, indexes and order while
 * loading, and the lookups rely on those checks. TypeAt searches the transition table and turns to
 * RuleAt from the last transition on, when there is a rule. The public offset and daylight saving
 * queries both go through TypeAt. The date helpers count days from 1970-01-01 in the Gregorian
 * calendar.
 */
#include "platform/device/TimeZoneInfo.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Going through unsigned char keeps bytes of 0x80 and above from being sign-extended into the
// higher bits. The caller makes sure that four bytes are there.
uint32_t Be32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
int64_t Be64(std::string_view b, size_t at) {
  return static_cast<int64_t>(static_cast<uint64_t>(Be32(b, at)) << 32 | Be32(b, at + 4));
}

struct Counts {
  uint32_t isUt, isStd, leap, time, type, chars;
};

// Needs the full 44-byte header at the given position. Refusing a type count of 0 lets later code
// use the first type without a test.
std::optional<Counts> Header(std::string_view b, size_t at) {
  if (b.size() < at + 44 || b.substr(at, 4) != "TZif") return std::nullopt;
  Counts c{Be32(b, at + 20), Be32(b, at + 24), Be32(b, at + 28),
           Be32(b, at + 32), Be32(b, at + 36), Be32(b, at + 40)};
  // Real files hold a few thousand entries at most; larger counts are a broken or hostile file.
  if (c.time > 100'000 || c.type == 0 || c.type > 256 || c.chars > 100'000 || c.leap > 10'000 ||
      (c.isUt != 0 && c.isUt != c.type) || (c.isStd != 0 && c.isStd != c.type))
    return std::nullopt;
  return c;
}

// A transition takes its time plus a one-byte type index, a type takes 6 bytes, and a leap record
// its time plus 4. With 2 transitions, 2 types and 8 characters, 8-byte times give 16 + 2 + 12 + 8
// = 38.
size_t BlockSize(const Counts& c, size_t timeSize) {
  return c.time * timeSize + c.time + c.type * 6 + c.chars + c.leap * (timeSize + 4) + c.isStd + c.isUt;
}

// Years are counted from March, so a leap day comes last, and eras of 400 years have a fixed
// 146097 days. For 1970-01-01 y becomes 1969, era 4, yoe 369 and doy 306; the sum is 719468, which
// the last term brings to 0.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// Undoes DaysFromCivil for the year only. Months 10 and 11 of the March-based year are January and
// February, so they belong to the next calendar year.
int64_t YearOf(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  return yoe + era * 400 + (mp >= 10);
}

bool IsLeap(int64_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// Plain division rounds toward zero and would put second -1 in day 0; this gives day -1, the last
// of 1969.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads a POSIX rule piece by piece; every reader returns false on text it cannot take.
struct RuleReader {
  std::string_view s;
  size_t at = 0;

  bool Name() {
    if (at < s.size() && s[at] == '<') {
      const size_t close = s.find('>', at);
      if (close == std::string_view::npos) return false;
      at = close + 1;
      return true;
    }
    const size_t start = at;
    while (at < s.size() && std::isalpha(static_cast<unsigned char>(s[at]))) ++at;
    return at - start >= 3;
  }
  // Reading stops after three digits, so the value cannot overflow before it is compared with max.
  bool Number(int& out, int max) {
    const size_t start = at;
    out = 0;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])) && at - start < 3)
      out = out * 10 + (s[at++] - '0');
    return at > start && out <= max;
  }
  // [+-]hh[:mm[:ss]] in seconds.
  bool Clock(int32_t& out, int maxHours) {
    // The sign covers the whole value: "-3:30" gives -(10800 + 1800) = -12600.
    int sign = 1;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) sign = s[at++] == '-' ? -1 : 1;
    int h = 0, m = 0, sec = 0;
    if (!Number(h, maxHours)) return false;
    if (at < s.size() && s[at] == ':' && (++at, !Number(m, 59))) return false;
    if (at < s.size() && s[at] == ':' && (++at, !Number(sec, 59))) return false;
    out = sign * (h * 3600 + m * 60 + sec);
    return true;
  }
  bool Date(char& kind, int& month, int& week, int& day, int32_t& time) {
    if (at < s.size() && s[at] == 'M') {
      ++at;
      kind = 'M';
      if (!Number(month, 12) || month < 1 || at >= s.size() || s[at++] != '.') return false;
      if (!Number(week, 5) || week < 1 || at >= s.size() || s[at++] != '.') return false;
      if (!Number(day, 6)) return false;
    } else if (at < s.size() && s[at] == 'J') {
      ++at;
      kind = 'J';
      if (!Number(day, 365) || day < 1) return false;
    } else {
      kind = 'D';
      if (!Number(day, 365)) return false;
    }
    time = 7200;
    if (at < s.size() && s[at] == '/') {
      ++at;
      return Clock(time, 167);
    }
    return true;
  }
};

}  // namespace

std::optional<TimeZoneInfo> TimeZoneInfo::FromTzif(std::string id, std::string_view b) {
  auto first = Header(b, 0);
  if (!first) return std::nullopt;
  size_t at = 44;
  size_t timeSize = 4;
  Counts c = *first;
  const char version = b[4];
  if (version != '\0') {
    // Version 2+ repeats the data with 64-bit times after the version 1 block; use that one.
    at += BlockSize(c, 4);
    auto second = Header(b, at);
    if (!second) return std::nullopt;
    c = *second;
    at += 44;
    timeSize = 8;
  }
  // From here on the reads up to the end of the block need no size checks of their own.
  if (b.size() < at + BlockSize(c, timeSize)) return std::nullopt;

  TimeZoneInfo zone;
  zone.id_ = std::move(id);
  for (uint32_t i = 0; i < c.time; ++i)
    zone.transitions_.push_back(timeSize == 8 ? Be64(b, at + i * 8)
                                              : static_cast<int32_t>(Be32(b, at + i * 4)));
  at += c.time * timeSize;
  for (uint32_t i = 0; i < c.time; ++i) {
    const auto type = static_cast<uint8_t>(b[at + i]);
    // TypeAt indexes types_ with this value unchecked, so an index out of range has to fail here.
    if (type >= c.type) return std::nullopt;
    zone.transitionTypes_.push_back(type);
  }
  at += c.time;
  for (uint32_t i = 0; i < c.type; ++i) {
    const auto offset = static_cast<int32_t>(Be32(b, at + i * 6));
    if (offset < -26 * 3600 || offset > 26 * 3600) return std::nullopt;
    zone.types_.push_back({offset, b[at + i * 6 + 4] != 0});
  }
  at += c.type * 6 + c.chars + c.leap * (timeSize + 4) + c.isStd + c.isUt;
  // TypeAt runs a binary search over these times, which needs them in order.
  if (!std::is_sorted(zone.transitions_.begin(), zone.transitions_.end())) return std::nullopt;

  // The rule stands between two newlines after the 64-bit block. An empty one, or one ParseRule
  // cannot read, leaves rule_ unset, and the last transition's type then holds for good.
  if (timeSize == 8 && at < b.size() && b[at] == '\n') {
    const size_t end = b.find('\n', at + 1);
    if (end != std::string_view::npos && end > at + 1) zone.rule_ = ParseRule(b.substr(at + 1, end - at - 1));
  }
  // The base offset is that of the latest standard-time type in use.
  zone.baseOffset_ = zone.types_[0].offset;
  for (size_t i = zone.transitionTypes_.size(); i-- > 0;)
    if (!zone.types_[zone.transitionTypes_[i]].isDst) {
      zone.baseOffset_ = zone.types_[zone.transitionTypes_[i]].offset;
      break;
    }
  if (zone.rule_) zone.baseOffset_ = zone.rule_->stdOffset;
  return zone;
}

// "CET-1CEST,M3.5.0,M10.5.0/3" gives a standard offset of 3600, a daylight offset of 7200 by the
// one-hour default, a start at 02:00 and an end at 03:00. Text left over after the end date makes
// the whole rule fail.
std::optional<TimeZoneInfo::Rule> TimeZoneInfo::ParseRule(std::string_view text) {
  RuleReader r{text};
  Rule rule;
  // POSIX offsets count west of UTC; ours count east.
  if (!r.Name() || !r.Clock(rule.stdOffset, 24)) return std::nullopt;
  rule.stdOffset = -rule.stdOffset;
  if (r.at == text.size()) return rule;
  if (!r.Name()) return std::nullopt;
  rule.hasDst = true;
  rule.dstOffset = rule.stdOffset + 3600;
  if (r.at < text.size() && text[r.at] != ',') {
    if (!r.Clock(rule.dstOffset, 24)) return std::nullopt;
    rule.dstOffset = -rule.dstOffset;
  }
  // Without dates POSIX leaves the switch implementation-defined; the US rule is the usual one.
  if (r.at == text.size()) {
    rule.start = {'M', 3, 2, 0, 7200};
    rule.end = {'M', 11, 1, 0, 7200};
    return rule;
  }
  auto& st = rule.start;
  auto& en = rule.end;
  if (text[r.at++] != ',' || !r.Date(st.kind, st.month, st.week, st.day, st.time)) return std::nullopt;
  if (r.at >= text.size() || text[r.at++] != ',' || !r.Date(en.kind, en.month, en.week, en.day, en.time))
    return std::nullopt;
  if (r.at != text.size()) return std::nullopt;
  return rule;
}

// The local type a POSIX rule gives at a UTC instant.
TimeZoneInfo::LocalType TimeZoneInfo::RuleAt(int64_t t) const {
  const Rule& rule = *rule_;
  if (!rule.hasDst) return {rule.stdOffset, false};
  // Seconds since 1970 of local midnight starting the rule's day in `year`.
  auto dayStart = [](const Rule::Date& d, int64_t year) -> int64_t {
    int64_t days;
    if (d.kind == 'M') {
      const int64_t first = DaysFromCivil(year, d.month, 1);
      const int weekdayOfFirst = static_cast<int>(((first % 7) + 11) % 7);  // 1970-01-01: Thursday
      // Finds the first matching weekday, then adds weeks; the loop below steps back when week 5
      // overshoots. For M10.5.0 in 2024 the 1st is a Tuesday (2), so 1 + 5 + 28 = 34 becomes 27,
      // the last Sunday.
      int64_t day = 1 + (d.day - weekdayOfFirst + 7) % 7 + (d.week - 1) * 7;
      static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      const int inMonth = kDays[d.month - 1] + (d.month == 2 && IsLeap(year));
      while (day > inMonth) day -= 7;
      days = first + day - 1;
    } else if (d.kind == 'J') {
      // Day 60 has to be 1 March in leap years too, so from there on one day is added for 29
      // February.
      days = DaysFromCivil(year, 1, 1) + d.day - 1 + (IsLeap(year) && d.day >= 60);
    } else {
      days = DaysFromCivil(year, 1, 1) + d.day;
    }
    return days * 86400;
  };
  const int64_t year = YearOf(FloorDiv(t + rule.stdOffset, 86400));
  // The start is given in standard time and the end in daylight time, so each takes off a
  // different offset. In the CET rule both come to 01:00 UTC: 02:00 less one hour, 03:00 less two.
  const int64_t start = dayStart(rule.start, year) + rule.start.time - rule.stdOffset;
  const int64_t end = dayStart(rule.end, year) + rule.end.time - rule.dstOffset;
  // When the start falls later in the year than the end, as in southern zones, daylight time spans
  // New Year and both outer parts count.
  const bool isDst = start < end ? (t >= start && t < end) : (t < end || t >= start);
  return isDst ? LocalType{rule.dstOffset, true} : LocalType{rule.stdOffset, false};
}

TimeZoneInfo::LocalType TimeZoneInfo::TypeAt(int64_t t) const {
  if (transitions_.empty() || t < transitions_.front()) {
    if (transitions_.empty() && rule_) return RuleAt(t);
    // Before the first transition the first standard type applies.
    for (const auto& type : types_)
      if (!type.isDst) return type;
    return types_.front();
  }
  if (t >= transitions_.back() && rule_) return RuleAt(t);
  // Finds the first transition after t, so the one before it is in force, and t equal to a
  // transition already has the new type. The early return above rules out a t before the first.
  const auto it = std::upper_bound(transitions_.begin(), transitions_.end(), t);
  return types_[transitionTypes_[static_cast<size_t>(it - transitions_.begin()) - 1]];
}

TimeSpan TimeZoneInfo::UtcOffsetAt(int64_t unixSeconds) const {
  return TimeSpan::FromSeconds(static_cast<double>(TypeAt(unixSeconds).offset));
}

bool TimeZoneInfo::IsDaylightSavingTime(int64_t unixSeconds) const { return TypeAt(unixSeconds).isDst; }

}  // namespace engine
