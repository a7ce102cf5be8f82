/*
 * Runs the fetch and turns its outcome into analytics events and the FetchComplete notification.
 * Init builds the defaults first, then requests the fetch; its completion is posted to the main
 * thread, where OnFetchFinished reads the status, sends the report, notifies subscribers and asks
 * for activation on leaving. GetParameter can be called at any point and falls back step by step
 * from the service to the defaults to no value.
 */
#include "services/RemoteConfigProvider.h"

#include <stdexcept>

#include "analytics/AnalyticsProvider.h"
#include "framework/ServiceProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/remoteconfig/RemoteConfigService.h"
#include "platform/storage/Prefs.h"

namespace Tessel {
namespace {

const bool kRegistered = engine::ComponentType<RemoteConfigProvider>("RemoteConfigProvider").Register();

void Send(const std::string& name, const std::optional<AnalyticsProvider::Payload>& payload = std::nullopt) {
  if (AnalyticsProvider* analytics = ServiceProvider::Analytics()) analytics->SendEvent(name, payload);
}

}  // namespace

std::optional<std::string> RemoteConfigProvider::GetParameter(const std::string& key) {
  try {
    std::string remote = sdk::RemoteConfigService::Instance().GetValue(key);
    // Empty service text counts as "no remote value", so a parameter cannot be overridden remotely
    // with an empty string.
    if (!remote.empty()) return remote;
    // Thrown only to reach the catch below: a lookup before Init is logged and answers nullopt,
    // and the caller sees no exception.
    if (!_settings) throw std::runtime_error("the settings are not made yet");
    const auto& defaults = _settings->Parameters();
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    engine::Log::Error("RemoteConfigProvider: You are trying to get not assigned parameter. Key = {}", key);
    return std::nullopt;
  } catch (const std::exception& e) {
    engine::Log::Error("RemoteConfigProvider ({}): {}", gameObject()->Name(), e.what());
    return std::nullopt;
  }
}

void RemoteConfigProvider::Init() {
  _settings = std::make_unique<RemoteConfigSettings>();
  _settings->InitParametersDictionary();
  _fetchRequestedTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
  // The fetch may outlive this component, so the callbacks hold a Ref and check it on the main
  // thread instead of capturing the raw pointer.
  engine::Ref<RemoteConfigProvider> self(this);
  sdk::RemoteConfigService::Instance().FetchAsync(0, [self] {
    sdk::MainThreadQueue::Instance().Post([self] {
      if (RemoteConfigProvider* provider = self.Get()) provider->OnFetchFinished();
    });
  });
}

void RemoteConfigProvider::OnFetchFinished() {
  const sdk::FetchInfo info = sdk::RemoteConfigService::Instance().Info();
  // The second fetch-and-activate is asked for on success and must land after FetchComplete, so
  // readers at the notification still see the values active since an earlier run. It is sent on
  // the way out, also when a subscriber throws.
  struct ActivateOnExit {
    bool on;
    ~ActivateOnExit() {
      if (on) sdk::RemoteConfigService::Instance().FetchAndActivateAsync(nullptr);
    }
  } activate{info.lastFetchStatus == sdk::FetchStatus::Success};
  AnalyticsProvider::Payload params = AnalyticsProvider::Payload::object();
  params["fetch_status"] = sdk::FetchStatusName(info.lastFetchStatus);
  switch (info.lastFetchStatus) {
    case sdk::FetchStatus::Success:
      break;
    case sdk::FetchStatus::Failure:
      params["failure_reason"] = sdk::FetchFailureReasonName(info.lastFetchFailureReason);
      if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
        engine::Log::Info(
            "RemoteConfigProvider: FireBaseRemoteConfig: Fetch failed "
            "<color=red>FetchFailureReason.Throttled</color>");
      if (info.lastFetchFailureReason == sdk::FetchFailureReason::Error)
        engine::Log::Info(
            "RemoteConfigProvider: FireBaseRemoteConfig: Fetch failed "
            "<color=red>FetchFailureReason.Error</color>");
      break;
    case sdk::FetchStatus::Pending:
      engine::Log::Info(
          "RemoteConfigProvider: FireBaseRemoteConfig: <color=red>LastFetchStatus.Pending</color>");
      break;
  }
  // Duration of the fetch, not time since start-up: requested at 3.0 and finished at 4.5 gives
  // 1.5.
  params["seconds"] = static_cast<float>(engine::Time::RealtimeSinceStartup()) - _fetchRequestedTime;
  Send("remote_config_fetch_complete", params);
  // Raised for failure and pending too, because the start-up's activation unlock hangs on it.
  InvokeFetchComplete();
  const bool success = info.lastFetchStatus == sdk::FetchStatus::Success;
  if (success) Send("remote_config_successful_fetch");
  // The key is written after the first finished fetch whatever its status, so the event goes out
  // only when that first fetch succeeded; later successes do not send it.
  if (!engine::Prefs::HasKey("first_open_for_ab")) {
    if (success) Send("first_open_for_ab");
    engine::Prefs::SetInt("first_open_for_ab", 1);
  }
}

}  // namespace Tessel
