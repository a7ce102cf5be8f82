#pragma once
// The remote-configuration provider the game uses: one fetch per run from the back end's
// remote-configuration service, lookups answering the service's non-empty text and otherwise the
// in-app default. The fetch's outcome is reported to analytics and then FetchComplete is raised,
// whatever the outcome; the fresh values become active just after that notification.
#include "framework/BaseRemoteConfigProvider.h"

namespace Tessel {

class RemoteConfigProvider : public BaseRemoteConfigProvider {
 public:
  std::optional<std::string> GetParameter(const std::string& key) override;
  void Init() override;

  // Real seconds since start-up when the fetch was requested.
  float _fetchRequestedTime = 0;

 private:
  void OnFetchFinished();
};

}  // namespace Tessel
