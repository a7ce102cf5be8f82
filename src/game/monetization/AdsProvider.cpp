/*
 * Keeps the ad state the game shares: start-up, remote settings, ad removal, rewarded availability
 * and the pause around an ad. Init starts the ads and reads the remote values, and has them read
 * again when a fetch still under way completes. Open and close notices are queued; Update, which
 * does nothing before initialization, first reports a changed rewarded availability and then runs
 * one queued action.
 */
#include "monetization/AdsProvider.h"

#include <charconv>
#include <cstdlib>

#include "framework/BaseRemoteConfigProvider.h"
#include "framework/GlobalConstants.h"
#include "framework/InternetChecker.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsSettings.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/storage/Prefs.h"

namespace Tessel {

namespace {
const bool kRegistered =
    engine::ComponentType<AdsProvider>("AdsProvider").Field("_settings", &AdsProvider::_settings).Register();
}  // namespace

AdsProvider* ServiceProvider::Ads() {
  if (!ServiceProvider::HasInstance()) return nullptr;
  ServiceProvider* provider = ServiceProvider::Instance();
  // The installed provider wins; if none is set, or it is of another type, one is looked up among
  // the children.
  if (auto* active = dynamic_cast<AdsProvider*>(provider->_ads.Get())) return active;
  return provider->GetComponentInChildren<AdsProvider>();
}

std::optional<std::string> AdsProvider::RemoteText(const std::string& key) {
  BaseRemoteConfigProvider* rc = ServiceProvider::RemoteConfig();
  if (!rc) return std::nullopt;
  return rc->GetParameter(key);
}

std::optional<int> AdsProvider::ParseDecimalInt(const std::string& text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // std::from_chars does not accept a leading plus, so it is skipped here.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

std::vector<std::string> AdsProvider::NoAdsProducts() { return GlobalConstants::NoAdsProducts(); }

void AdsProvider::Init() {
  InitAds();
  InitFromRemoteConfig();
  BaseRemoteConfigProvider* rc = ServiceProvider::RemoteConfig();
  // A fetch that has already completed was covered by the read above; the flag keeps a second Init
  // from subscribing twice.
  if (rc && !rc->FetchCompleted() && !fetchSubscribed_) {
    rc->FetchComplete.Add(this, &AdsProvider::InitFromRemoteConfig);
    fetchSubscribed_ = true;
  }
}

void AdsProvider::InitFromRemoteConfig() {
  if (auto pattern = RemoteText("InterstitialPattern")) {
    std::vector<int> values;
    size_t start = 0;
    // The test includes the end position, so text after the last semicolon is read too: "2;3;4"
    // gives 2, 3 and 4, while "2;3;" gives 2 and 3 and logs an error for the empty last piece.
    while (start <= pattern->size()) {
      size_t cut = pattern->find(';', start);
      if (cut == std::string::npos) cut = pattern->size();
      if (auto v = ParseDecimalInt(pattern->substr(start, cut - start)))
        values.push_back(*v);
      else
        engine::Log::Error("Was not able to parse InterstitialPattern value");
      start = cut + 1;
    }
    // Replaces the whole pattern, leaving out pieces that failed to parse; without a remote text
    // the earlier pattern stays.
    _interstitialPattern = std::move(values);
  }
  if (auto delay = RemoteText("_minInterDelay")) {
    char* end = nullptr;
    const float parsed = std::strtof(delay->c_str(), &end);
    // The number must use up the whole text: "30" is taken, while "30s" is logged and keeps the
    // earlier delay.
    if (delay->empty() || end != delay->c_str() + delay->size())
      engine::Log::Error("Was not able to parse _minInterDelay parameter");
    else
      _minInterDelay = parsed;
  }
}

void AdsProvider::InitAds() {
  engine::Log::Info("started Inin OnAdsInitialized start");
  // No SDK to wait for: the start is requested and done at once, so start-up does not hang here.
  _isInitialized = true;
}

void AdsProvider::OnAdsInitialized(const std::string&) {
  engine::Log::Info("started Inin InitNoAdsOnAdsInitialized");
}

void AdsProvider::ActivateNoAds() {
  // Set before the event, so a handler that asks NoAdsIsActivated() already gets true.
  _noAds = true;
  NoAdsActivated.Invoke();
}

void AdsProvider::InitBanner() {
  const AdsSettings* settings = _settings.Get();
  // Missing settings do not count as a disabled banner.
  if (_noAds || (settings && settings->BannerDisabled())) return;
  _bannerRequested = true;
}

void AdsProvider::InitNoAds() {
  engine::Log::Info("started Inin InitNoAds");
  for (const std::string& id : NoAdsProducts()) {
    // Only the presence of the saved record counts, not its value; the first one found ends the
    // search, so the event is raised once.
    if (!id.empty() && engine::Prefs::HasKey(id)) {
      ActivateNoAds();
      return;
    }
  }
  // The store's purchase and reactivation notifications are claimed by the purchases provider
  // once it exists on the start-up object; without one the saved purchase records decide.
  engine::Log::Info("started Inin end");
}

void AdsProvider::ShowRV(const std::string&, std::function<void(bool)>, const std::optional<std::string>&,
                         std::optional<int>) {
  engine::Log::Info("AdsProvider: no ad network, rewarded video not shown");
}

void AdsProvider::OnAdsOpened(const std::string&) {
  engine::Log::Info("AdsProvider OnAdsOpened111");
  AddToActionQueue([this] {
    // The scale is saved before it is set to 0, or closing the ad would restore 0 and leave the
    // game paused.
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
    // The queue keeps order, so a close queued after an open runs a frame or more later and finds
    // the saved scale; with no open before it, the initial 1 is used.
    engine::Time::SetTimeScale(_timeScaleWhenAdsOpened);
    AdsClosed.Invoke();
    engine::Log::Info("AdsProvider OnAdsClosed2222");
    return true;
  });
}

bool AdsProvider::InternetAvailable() const { return InternetChecker::InternetAvailable(); }

void AdsProvider::SubscribeConnectivity() {
  // A nonzero token means already subscribed; OnDestroy removes the handler and resets it.
  if (connectivityToken_) return;
  connectivityToken_ = InternetChecker::InternetAvailabilityChanged.Add(
      [self = engine::Ref<AdsProvider>(this)](bool available) {
        if (AdsProvider* p = self.Get()) p->OnInternetAvailabilityChanged(available);
      });
}

void AdsProvider::OnInternetAvailabilityChanged(bool available) {
  // Going offline needs no action here, because Update works out rewarded availability by itself.
  if (!available || !_isInitialized) return;
  if (!_noAds) RequestInterstitialAd();
  InitBanner();
}

void AdsProvider::Update() {
  if (!_isInitialized) return;
  _rvIsReady = IsRewardedVideoLoaded();
  bool available = _isInitialized && InternetAvailable() && _rvIsReady;
  if (available != _previousRVAvailable) {
    // Stored before the event, so handlers calling RVAvailable() see the new value.
    _previousRVAvailable = available;
    RVAvailabilityChanged.Invoke(available);
  }
  if (!_actionQueue.empty()) {
    // Taken off the queue before it runs, so an action may queue another, which then waits for a
    // later frame.
    auto action = std::move(_actionQueue.front());
    _actionQueue.pop_front();
    action();
  }
}

void AdsProvider::OnDestroy() {
  if (connectivityToken_) InternetChecker::InternetAvailabilityChanged.Remove(connectivityToken_);
  connectivityToken_ = 0;
}

}  // namespace Tessel
