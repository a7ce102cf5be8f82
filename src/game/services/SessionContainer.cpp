/*
 * Creates a session stamped with the local time zone and converts sessions to and from JSON,
 * writing a missing zone as null so that it reads back as missing.
 */
#include "services/SessionContainer.h"

#include "platform/device/TimeZones.h"

namespace Tessel {

SessionContainer::SessionContainer(engine::DateTime start)
    : StartTimeUTC(start), LastActivityTimeUTC(start), TimeZoneID(engine::TimeZones::LocalId()) {}

void to_json(nlohmann::json& j, const SessionContainer& s) {
  j = {{"StartTimeUTC", s.StartTimeUTC},
       {"LastActivityTimeUTC", s.LastActivityTimeUTC},
       {"TimeZoneID", s.TimeZoneID ? nlohmann::json(*s.TimeZoneID) : nlohmann::json(nullptr)}};
}

// All three keys must be present: at() throws on a missing one, even for the optional zone.
void from_json(const nlohmann::json& j, SessionContainer& s) {
  j.at("StartTimeUTC").get_to(s.StartTimeUTC);
  j.at("LastActivityTimeUTC").get_to(s.LastActivityTimeUTC);
  const auto& zone = j.at("TimeZoneID");
  s.TimeZoneID = zone.is_null() ? std::nullopt : std::optional<std::string>(zone.get<std::string>());
}

}  // namespace Tessel
