#pragma once
// The catalogue events of a test run as the design-event service recorded them: name and custom
// fields of each event, without the "name:key:value" copies the catalogue adds per parameter.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/sdk/core/CallLog.h"

namespace testing_support {

// [[name, fields or null], ...], oldest first.
inline nlohmann::json CatalogueEvents() {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& line : sdk::CallLog::Read("design_events")) {
    if (line["call"] != "Design") continue;
    const std::string name = line["name"];
    if (name.find(':') != std::string::npos) continue;
    const auto& params = line["parameters"];
    out.push_back({name, params.is_object() && params.contains("fields") ? params["fields"] : nullptr});
  }
  return out;
}

// The calls of one kind that a service received, by name, oldest first.
inline std::vector<std::string> ServiceCalls(const char* service, const char* call) {
  std::vector<std::string> out;
  for (const auto& line : sdk::CallLog::Read(service))
    if (line["call"] == call) out.push_back(line["name"]);
  return out;
}

}  // namespace testing_support
