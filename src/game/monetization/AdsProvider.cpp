#include "monetization/AdsProvider.h"

#include "framework/ServiceProvider.h"

#include <utility>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ads/NoFillAdService.h"

namespace Tessel {

namespace {
const bool kRegistered = engine::ComponentType<AdsProvider>("AdsProvider").Register();
}  // namespace

AdsProvider* ServiceProvider::Ads() {
  if (!ServiceProvider::HasInstance()) return nullptr;
  return ServiceProvider::Instance()->GetComponentInChildren<AdsProvider>();
}

sdk::AdService& AdsProvider::Service() const { return _service ? *_service : sdk::NoFillAdService::Shared(); }

void AdsProvider::Init() { InitAds(); }

void AdsProvider::InitAds() {
  engine::Log::Info("started Inin OnAdsInitialized start");
  Service().SetListener(this);
  Service().Start();
  _isInitialized = true;
}

bool AdsProvider::IsRewardedVideoLoaded() const {
  return Service().IsReady(sdk::AdFormat::Rewarded, _rewardedAdUnit);
}

void AdsProvider::ActivateNoAds() {
  _noAds = true;
  NoAdsActivated.Invoke();
}

void AdsProvider::ShowRV(const std::string&, std::function<void(bool)> onClosed,
                         const std::optional<std::string>&, std::optional<int>) {
  _rvCallback = std::move(onClosed);
  if (!Service().IsReady(sdk::AdFormat::Rewarded, _rewardedAdUnit)) {
    engine::Log::Info("AdsProvider: no rewarded video loaded, nothing shown");
    return;
  }
  Service().Show(sdk::AdFormat::Rewarded, _rewardedAdUnit);
}

void AdsProvider::OnDestroy() {
  // The service outlives the provider; it must not call into a destroyed one.
  if (_isInitialized) Service().SetListener(nullptr);
}

void AdsProvider::OnAdDisplayed(sdk::AdFormat, const sdk::AdInfo& info) { OnAdsOpened(info.adUnitId); }
void AdsProvider::OnAdHidden(sdk::AdFormat, const sdk::AdInfo& info) { OnAdsClosed(info.adUnitId); }

void AdsProvider::OnRewardReceived(const sdk::AdReward&, const sdk::AdInfo& info) {
  if (auto callback = std::exchange(_rvCallback, nullptr)) callback(true);
  OnAdsClosed(info.adUnitId);
}

void AdsProvider::OnAdsOpened(const std::string&) {
  engine::Log::Info("AdsProvider OnAdsOpened111");
  AddToActionQueue([this] {
    _timeScaleWhenAdsOpened = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
    AdsOpened.Invoke();
    engine::Log::Info("AdsProvider OnAdsOpened2222");
    return true;
  });
}

void AdsProvider::OnAdsClosed(const std::string&) {
  engine::Log::Info("AdsProvider OnAdsClosed111");
  AddToActionQueue([this] {
    engine::Time::SetTimeScale(_timeScaleWhenAdsOpened);
    AdsClosed.Invoke();
    engine::Log::Info("AdsProvider OnAdsClosed2222");
    return true;
  });
}

void AdsProvider::Update() {
  if (!_isInitialized) return;
  _rvIsReady = IsRewardedVideoLoaded();
  bool available = _isInitialized && InternetAvailable() && _rvIsReady;
  if (available != _previousRVAvailable) {
    _previousRVAvailable = available;
    RVAvailabilityChanged.Invoke(available);
  }
  if (!_actionQueue.empty()) {
    auto action = std::move(_actionQueue.front());
    _actionQueue.pop_front();
    action();
  }
}

}  // namespace Tessel
