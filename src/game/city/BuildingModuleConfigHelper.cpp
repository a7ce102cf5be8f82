/*
 * Turns configuration text into the islands configuration and caches it. LoadConfig calls Reload
 * while the reload flag is set; Reload picks the remote or local text, passes it through Map and
 * stores the result. Map parses the text and lifts out-of-range numbers to their minimum. A
 * completed remote fetch sets the flag again, so the texts are reread on the next LoadConfig and
 * not during the fetch callback.
 */
#include "city/BuildingModuleConfigHelper.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "framework/BaseRemoteConfigProvider.h"
#include "framework/RemoteConfigSettings.h"
#include "framework/ServiceProvider.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StaticResets.h"

namespace Tessel::CityBuildingModule {
namespace {

const bool kReset = engine::StaticResets::Add("BuildingModuleConfigHelper",
                                              [] { BuildingModuleConfigHelper::ResetStatics(); });

// The provider that already carries the FetchComplete listener. Each Reload tries to subscribe,
// and this keeps one provider from getting the listener twice, while a new provider still gets its
// own.
engine::Ref<BaseRemoteConfigProvider> subscribedProvider;

// Raises a value in place and logs it: a RewardMinutesInterval of 0 becomes 1, a CoinsPrice of -50
// becomes 0. Values at or above the minimum pass silently.
void AtLeast(int& value, int minimum, const std::string& source, const char* field) {
  if (value >= minimum) return;
  engine::Log::Warning("City configuration ({}): {} = {} raised to {}", source, field, value, minimum);
  value = minimum;
}

void Sanitize(std::vector<UpgradeData>& ladder, const std::string& source) {
  for (UpgradeData& rung : ladder) {
    AtLeast(rung.CoinsPrice, 0, source, "CoinsPrice");
    AtLeast(rung.StarsReward, 0, source, "StarsReward");
    AtLeast(rung.CoinsReward, 0, source, "CoinsReward");
  }
}

}  // namespace

void BuildingModuleConfigHelper::ResetStatics() {
  config_.reset();
  reload_ = true;
  subscribedProvider = nullptr;
}

// The returned object is owned by config_ and is destroyed when a reload or SetConfig replaces it.
// Callers that need it for longer must copy it.
const IslandsConfig* BuildingModuleConfigHelper::LoadConfig() {
  if (reload_) Reload();
  return config_.get();
}

std::optional<IslandsConfig> BuildingModuleConfigHelper::Map(const std::string& text,
                                                             const std::string& source) {
  // Text made only of whitespace counts as empty and is not treated as a parse error.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
  engine::JsonResult doc = engine::JsonReader::Parse(text, source);
  if (!doc) throw std::runtime_error(doc.error.Text());
  if (doc->is_null()) return std::nullopt;
  IslandsConfig config = doc->get<IslandsConfig>();
  AtLeast(config.RewardMinutesInterval, 1, source, "RewardMinutesInterval");
  for (IslandData& island : config.Islands) {
    for (BuildingSpotData& spot : island.BuildingSpotsData) {
      Sanitize(spot.HouseUpgrades, source);
      Sanitize(spot.DecorationUpgrades, source);
    }
    Sanitize(island.SpecialBuildingSpotData.DecorationUpgrades, source);
  }
  return config;
}

void BuildingModuleConfigHelper::Reload() {
  const std::string local = engine::Resources::LoadText(LOCAL_RESOURCE).value_or("");
  BaseRemoteConfigProvider* remote = ServiceProvider::RemoteConfig();
  std::string text = local;
  if (remote) {
    RemoteConfigSettings* settings = remote->Settings();
    // Registers the local text as the default only if the key is absent, so an existing parameter
    // is left alone.
    if (settings && !settings->Parameters().count(REMOTE_KEY)) settings->AddParameter(REMOTE_KEY, local);
    text = remote->GetParameter(REMOTE_KEY).value_or(local);
  }
  // The local text is the fallback of every failure; a local text that fails too keeps whatever
  // configuration was loaded before (none on the first read), and the city stays closed without one.
  auto useLocal = [&] {
    try {
      if (auto mapped = Map(local, LOCAL_RESOURCE)) {
        config_ = std::make_unique<IslandsConfig>(std::move(*mapped));
        return;
      }
      engine::Log::Error("City configuration: the local text {} is empty", LOCAL_RESOURCE);
    } catch (const std::exception& e) {
      engine::Log::Error("City configuration: the local text {} is broken: {}", LOCAL_RESOURCE, e.what());
    }
  };
  // The two failures differ in what follows. Empty or null text falls back to the local one and
  // clears the flag, so nothing is reread until a reload is requested. Text that throws also falls
  // back but leaves the flag set.
  try {
    if (auto mapped = Map(text, REMOTE_KEY)) {
      config_ = std::make_unique<IslandsConfig>(std::move(*mapped));
    } else {
      // useLocal catches its own exceptions, so a broken local text cannot land in the handler
      // below.
      useLocal();
      engine::Log::Error("Invalid remote config json");
    }
    reload_ = false;
  } catch (const std::exception& e) {
    engine::Log::Error("City configuration \"{}\": {}", REMOTE_KEY, e.what());
    useLocal();  // the flag stays set: the next read tries the remote value again
  }
  // Reached after success and failure alike, so a later fetch can still replace a bad
  // configuration.
  SubscribeFetchComplete();
}

void BuildingModuleConfigHelper::SubscribeFetchComplete() {
  BaseRemoteConfigProvider* remote = ServiceProvider::RemoteConfig();
  if (!remote || subscribedProvider.Get() == remote) return;
  subscribedProvider = remote;
  remote->FetchComplete.Add([] { BuildingModuleConfigHelper::RequestReload(); });
}

}  // namespace Tessel::CityBuildingModule
