#pragma once
// One zone of the system time-zone database, read from its TZif file (/usr/share/zoneinfo or
// $TZDIR): the offset from UTC at any instant, daylight saving included. TimeZones looks zones
// up by id and caches them; game code converts session times into a stored zone through it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/TimeSpan.h"

namespace engine {

class TimeZoneInfo {
 public:
  // The zone described by TZif bytes (version 1 to 4); nullopt when they are not a valid file.
  static std::optional<TimeZoneInfo> FromTzif(std::string id, std::string_view bytes);

  const std::string& Id() const { return id_; }
  // Offset (local minus UTC) at a UTC instant in Unix seconds.
  TimeSpan UtcOffsetAt(int64_t unixSeconds) const;
  bool IsDaylightSavingTime(int64_t unixSeconds) const;
  // Offset when no daylight saving is in force (the latest standard-time type).
  TimeSpan BaseUtcOffset() const { return TimeSpan::FromSeconds(static_cast<double>(baseOffset_)); }

 private:
  struct LocalType {
    int32_t offset;  // seconds east of UTC
    bool isDst;
  };
  // A POSIX TZ rule ("CET-1CEST,M3.5.0,M10.5.0/3") for instants after the last transition.
  struct Rule {
    struct Date {
      char kind = 'M';  // 'M' month.week.day, 'J' 1..365 without Feb 29, 'D' 0..365
      int month = 0, week = 0, day = 0;
      int32_t time = 7200;  // seconds after local midnight
    };
    int32_t stdOffset = 0, dstOffset = 0;  // seconds east of UTC
    bool hasDst = false;
    Date start, end;
  };

  static std::optional<Rule> ParseRule(std::string_view text);
  LocalType RuleAt(int64_t unixSeconds) const;
  LocalType TypeAt(int64_t unixSeconds) const;

  std::string id_;
  std::vector<int64_t> transitions_;
  std::vector<uint8_t> transitionTypes_;
  std::vector<LocalType> types_;
  std::optional<Rule> rule_;
  int32_t baseOffset_ = 0;
};

}  // namespace engine
