#pragma once
// Time-zone lookup over the system zone database: zones by IANA id ("Europe/Berlin"), the
// device's own zone id, and conversion of a date-time into a zone. Used by session analytics to
// take the local hour of a stored session in the zone saved with it. Zones are cached.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/device/TimeZoneInfo.h"
#include "platform/storage/DateTime.h"

namespace engine {

// Thrown for an id the database does not hold (or that is not a zone id at all).
struct TimeZoneNotFound : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TimeZones {
 public:
  // The zone, or TimeZoneNotFound with "The time zone ID '<id>' was not found on the local computer."
  static std::shared_ptr<const TimeZoneInfo> FindSystemTimeZoneById(std::string_view id);
  // Same without throwing: null when there is no such zone.
  static std::shared_ptr<const TimeZoneInfo> TryFind(std::string_view id);
  // The device zone: $TZ, then /etc/timezone, then the /etc/localtime link; "UTC" when none names one.
  static std::string LocalId();

  // Wall-clock time in the zone (kind Unspecified). Utc values convert directly; Local and
  // Unspecified values count as the device's local time first.
  static DateTime ConvertTime(DateTime time, const TimeZoneInfo& zone);
  // Throws TimeZoneNotFound for an unknown id.
  static DateTime ConvertTime(DateTime time, std::string_view zoneId);

  // The database folder; empty goes back to $TZDIR or /usr/share/zoneinfo. Clears the cache.
  static void SetDatabaseRoot(std::string path);
};

}  // namespace engine
