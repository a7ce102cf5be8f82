#pragma once
// Where the islands configuration comes from: the remote value "BuildingModuleCofig" when the
// remote configuration has one, else the local text asset "Configs/BuildingModuleConfig" (also
// registered as the remote key's default). Reloaded on the first read and after every completed
// remote fetch, so a value that arrives while the game runs counts from the next read.
#include <memory>
#include <optional>
#include <string>

#include "city/IslandsConfig.h"

namespace Tessel::CityBuildingModule {

class BuildingModuleConfigHelper {
 public:
  static constexpr const char* REMOTE_KEY = "BuildingModuleCofig";
  static constexpr const char* LOCAL_RESOURCE = "Configs/BuildingModuleConfig";

  // Reloads when flagged, then the configuration in use; null only when neither the remote nor
  // the local text gives one (the city then stays closed).
  static const IslandsConfig* LoadConfig();
  static const IslandsConfig* Config() { return config_.get(); }
  // A configuration set here is the one in use until the next completed remote fetch.
  static void SetConfig(std::unique_ptr<IslandsConfig> config) {
    config_ = std::move(config);
    reload_ = false;
  }
  // The next LoadConfig() reads the texts again.
  static void RequestReload() { reload_ = true; }

  // The text mapped to a configuration: nullopt for a text that maps to nothing (empty, JSON
  // null). Throws for text that is not JSON of the configuration's shape. Numbers that would
  // make coins or stars negative, or a reward interval below one minute, are raised (warned).
  static std::optional<IslandsConfig> Map(const std::string& text, const std::string& source);

  static void ResetStatics();

 private:
  static void Reload();
  static void SubscribeFetchComplete();
  static inline std::unique_ptr<IslandsConfig> config_;
  static inline bool reload_ = true;
};

}  // namespace Tessel::CityBuildingModule
