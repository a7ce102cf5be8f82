/*
 * Signs the player in to the game service, triggers cloud syncs and reports scores. Init listens
 * for connection changes and, if the settings ask for it, signs in; a successful start-up sign-in,
 * a returning connection and a resume each request a sync. A score reported while signed out first
 * tries to sign in and is sent again on success.
 */
#include "services/GameServicesProvider.h"

#include "framework/InternetChecker.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/games/GameService.h"

namespace Tessel {
namespace {
const bool kSettings = engine::ComponentType<GameServicesSettings>("GameServicesSettings")
                           .Field("_authenticateOnStart", &GameServicesSettings::_authenticateOnStart)
                           .Field("_leaderboardIDAndroid", &GameServicesSettings::_leaderboardIDAndroid)
                           .Field("_leaderboardIDIOS", &GameServicesSettings::_leaderboardIDIOS)
                           .Field("_showLeaderboardUI", &GameServicesSettings::_showLeaderboardUI)
                           .Field("_enableCloudSave", &GameServicesSettings::_enableCloudSave)
                           .Register();
const bool kRegistered = engine::ComponentType<GameServicesProvider>("GameServicesProvider")
                             .Field("_settings", &GameServicesProvider::_settings)
                             .Register();
}  // namespace

void GameServicesProvider::Init() {
  // The flag keeps a repeated Init from subscribing twice and tells OnDestroy whether there is a
  // subscription to remove.
  if (!subscribed_) {
    InternetChecker::InternetAvailabilityChanged.Add(this, &GameServicesProvider::OnInternetChanged);
    subscribed_ = true;
  }
  const GameServicesSettings* settings = _settings.Get();
  if (settings && settings->AuthenticateOnStart())
    Authenticate([this](bool ok) { OnAuthenticateFinished(ok); });
}

void GameServicesProvider::OnDestroy() {
  if (subscribed_)
    InternetChecker::InternetAvailabilityChanged.Remove(this, &GameServicesProvider::OnInternetChanged);
}

void GameServicesProvider::OnInternetChanged(bool available) {
  if (available) SyncToCloud(false);
}

bool GameServicesProvider::CloudSaveEnabled() const {
  const GameServicesSettings* settings = _settings.Get();
  return settings && settings->CloudSaveEnabled();
}

void GameServicesProvider::Authenticate(std::function<void(bool)> callback) {
  // Offline, the callback is never run, so callers must not wait for an answer.
  if (!InternetChecker::InternetAvailable()) return;
  engine::Ref<GameServicesProvider> self(this);
  sdk::GameService::Instance().Authenticate([self, callback](bool ok) {
    // The answer is passed to the main thread queue before the callback runs. The provider is
    // checked there and not earlier, as it may be destroyed while the answer waits; this check
    // also protects the callbacks here that capture a bare `this`.
    sdk::MainThreadQueue::Instance().Post([self, callback, ok] {
      if (self.Get() && callback) callback(ok);
    });
  });
}

void GameServicesProvider::PoliteAuthenticate(std::function<void(bool)> callback) {
  // Allows one attempt by this route, so repeated scores don't keep asking the player to sign in.
  // An offline call returns before the count goes up and does not use up the attempt.
  if (!InternetChecker::InternetAvailable() || _authenticateAttempts > 0) return;
  ++_authenticateAttempts;
  Authenticate(std::move(callback));
}

void GameServicesProvider::OnAuthenticateFinished(bool success) {
  if (success)
    SyncToCloud(false);
  else
    engine::Log::Error("Authentication fail");
}

void GameServicesProvider::OnApplicationPause(bool paused) {
  if (!paused) SyncToCloud(false);
}

void GameServicesProvider::ReportScore(long long score, const std::optional<std::string>& leaderboardID) {
  if (!InternetChecker::InternetAvailable()) return;
  if (sdk::GameService::Instance().IsAuthenticated()) {
    const GameServicesSettings* settings = _settings.Get();
    // The caller's id wins, then the default from the settings; "Editor" is used only when there
    // are no settings.
    const std::string id = leaderboardID.value_or(settings ? settings->DefaultLeaderboardsId() : "Editor");
    sdk::GameService::Instance().ReportScore(score, id);
    return;
  }
  // Score and id are captured by value because the reference parameter may be gone when the
  // sign-in answers. The retry runs ReportScore from the top, checking connection and sign-in
  // again.
  PoliteAuthenticate([this, score, leaderboardID](bool ok) {
    if (ok) ReportScore(score, leaderboardID);
  });
}

}  // namespace Tessel
