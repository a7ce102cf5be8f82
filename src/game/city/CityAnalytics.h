#pragma once
// The city's reports: product analytics events, the name-based attribution service and the
// token-based one (by the token configured for the event's name). Silent without services.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Tessel::CityBuildingModule {

class CityAnalytics {
 public:
  static void Send(const std::string& name,
                   const std::optional<nlohmann::ordered_json>& parameters = std::nullopt);
  static void SendToNameAttribution(const std::string& name);
  static void SendToTokenAttribution(const std::string& name);
};

}  // namespace Tessel::CityBuildingModule
