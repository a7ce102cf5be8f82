#pragma once
// The remote-configuration provider interface the game reads tunable texts through
// (ServiceProvider::RemoteConfig()), and the local provider that answers from the in-app
// defaults only: Init() makes the defaults and reports the fetch finished at once. A back-end
// provider overrides GetParameter and Init.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

#include <memory>
#include <vector>

#include "framework/RemoteConfigSettings.h"

namespace Tessel {

class BaseRemoteConfigProvider : public engine::Component {
 public:
  // The text for `key`, or nothing when the provider has no value for it.
  virtual std::optional<std::string> GetParameter(const std::string& key);
  // Makes the settings; the local provider then marks the fetch finished and raises FetchComplete.
  virtual void Init();
  void AddDefaultParameter(const std::string& key, const std::string& value);
  void AddDefaultParameters(const std::vector<std::pair<std::string, std::string>>& parameters);
  RemoteConfigSettings* Settings() const { return _settings.get(); }

  bool FetchCompleted() const { return _fetchCompleted; }
  // Raised once when the fetch has finished, whatever its outcome.
  engine::Delegate<> FetchComplete;
  // Marks the fetch finished, then raises FetchComplete.
  void InvokeFetchComplete();

 protected:
  std::unique_ptr<RemoteConfigSettings> _settings;
  bool _fetchCompleted = false;
};

}  // namespace Tessel
