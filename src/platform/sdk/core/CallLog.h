#pragma once
// Every call a stand-in service receives, one JSON line each, in <data folder>/analytics/
// <service>.jsonl: {"time", "service", "call", "name", "parameters"}. A designer reads the files
// with jq; tests assert on them. Lines are written whole with one append, so a killed run leaves
// at most its last line missing, never a torn one in the middle.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class CallLog {
 public:
  // `parameters` may be null (no parameters).
  static void Append(std::string_view service, std::string_view call, std::string_view name,
                     const nlohmann::json& parameters = nullptr);
  // The file of a service in the current data folder.
  static std::string FileOf(std::string_view service);
  // The lines of a service's file that parse, oldest first (tests, tools).
  static std::vector<nlohmann::json> Read(std::string_view service);
};

}  // namespace sdk
