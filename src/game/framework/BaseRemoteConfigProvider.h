#pragma once
// The remote-configuration provider interface the game reads tunable texts through
// (ServiceProvider::RemoteConfig()). This base has no settings of its own until they are made,
// so every lookup answers nothing; the back-end provider overrides GetParameter.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

namespace Tessel {

class BaseRemoteConfigProvider : public engine::Component {
 public:
  // The text for `key`, or nothing when the provider has no value for it.
  virtual std::optional<std::string> GetParameter(const std::string& key);

  bool FetchCompleted() const { return _fetchCompleted; }
  // Raised once when the fetch has finished, whatever its outcome.
  engine::Delegate<> FetchComplete;
  // Marks the fetch finished, then raises FetchComplete.
  void InvokeFetchComplete();

 protected:
  bool _fetchCompleted = false;
};

}  // namespace Tessel
