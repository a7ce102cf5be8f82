#pragma once
// One play session as stored under "LastSession": when it started, the last activity (both UTC)
// and the device's time zone then. Made empty, both times are the minimum and there is no zone.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "platform/storage/DateTime.h"

namespace Tessel {

struct SessionContainer {
  engine::DateTime StartTimeUTC = engine::DateTime::MinValue();
  engine::DateTime LastActivityTimeUTC = engine::DateTime::MinValue();
  std::optional<std::string> TimeZoneID;

  SessionContainer() = default;
  // Both times at `start`, the device's current zone.
  explicit SessionContainer(engine::DateTime start);
};

void to_json(nlohmann::json& j, const SessionContainer& s);
void from_json(const nlohmann::json& j, SessionContainer& s);

}  // namespace Tessel
