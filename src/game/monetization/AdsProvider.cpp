#include "monetization/AdsProvider.h"

#include "framework/ServiceProvider.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Tessel {

namespace {
const bool kRegistered = engine::ComponentType<AdsProvider>("AdsProvider").Register();
}  // namespace

AdsProvider* ServiceProvider::Ads() {
  if (!ServiceProvider::HasInstance()) return nullptr;
  ServiceProvider* provider = ServiceProvider::Instance();
  if (auto* active = dynamic_cast<AdsProvider*>(provider->_ads.Get())) return active;
  return provider->GetComponentInChildren<AdsProvider>();
}

void AdsProvider::Init() { _isInitialized = true; }

void AdsProvider::ActivateNoAds() {
  _noAds = true;
  NoAdsActivated.Invoke();
}

void AdsProvider::ShowRV(const std::string&, std::function<void(bool)>, const std::optional<std::string>&,
                         std::optional<int>) {
  engine::Log::Info("AdsProvider: no ad network, rewarded video not shown");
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
