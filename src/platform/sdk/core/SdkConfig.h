#pragma once
// Settings of the stand-in services: content/sdk.json, overridden member by member by an
// sdk.json in the data folder (objects merge, other values replace). Each service reads its own
// section; a missing or broken file leaves the built-in answers of each service in place. The
// content file's "headless" section applies only to headless runs (service answers without latency).
#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <string_view>

namespace sdk {

class SdkConfig {
 public:
  static SdkConfig& Instance();

  // Reads the two files again (content root of the running engine, the data folder). Errors are
  // logged with the file named; the file is then skipped.
  void Reload();
  // Replaces the whole configuration (tests, tools).
  void Set(nlohmann::json merged);
  // Merges `overrides` over what is loaded, as the data folder's file would.
  void Override(const nlohmann::json& overrides);

  // A copy of the service's section ({} when absent or not an object).
  nlohmann::json Section(std::string_view service);
  // One member of a section, or the fallback when it is absent or of another type.
  double Number(std::string_view service, std::string_view key, double fallback);
  bool Bool(std::string_view service, std::string_view key, bool fallback);
  std::string String(std::string_view service, std::string_view key, std::string fallback = "");

  // Object members of `over` replace or merge into `base`, recursively; a null `over` changes nothing.
  static void Merge(nlohmann::json& base, const nlohmann::json& over);

 private:
  void EnsureLoaded();
  std::mutex mutex_;
  nlohmann::json config_ = nlohmann::json::object();
  bool loaded_ = false;
};

}  // namespace sdk
