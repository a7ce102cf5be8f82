#pragma once
// Signs the player in to the platform's game service (at start when the settings ask for it) and
// reports scores; a sign-in is attempted only while online, and the polite sign-in of a score
// report at most once per run.
#include <functional>

#include "framework/BaseGameServicesProvider.h"
#include "platform/engine/Ref.h"
#include "services/GameServicesSettings.h"

namespace Tessel {

class GameServicesProvider : public BaseGameServicesProvider {
 public:
  engine::Ref<GameServicesSettings> _settings;
  int _authenticateAttempts = 0;

  void Init() override;
  void ReportScore(long long score, const std::optional<std::string>& leaderboardID = std::nullopt) override;
  bool CloudSaveEnabled() const override;
  void SyncToCloud(bool /*forceSynchronization*/ = false) override {}

  void Authenticate(std::function<void(bool)> callback);
  void PoliteAuthenticate(std::function<void(bool)> callback);
  void OnAuthenticateFinished(bool success);
  void ConfigureAndroid() {}
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void OnInternetChanged(bool available);
  bool subscribed_ = false;
};

}  // namespace Tessel
