#pragma once
// The one object through which the game shows ads, reached as ServiceProvider::Ads(). This base
// serves no ad network: it never has a rewarded video ready and never calls a reward back, so
// every rewarded offer takes its failure path. It owns what every provider shares: start-up from
// the remote values, the pause and resume of the game around an ad (deferred to the frame loop,
// one action per frame), rewarded availability, connectivity and ad removal. AdsProviderMax binds
// it to the mediation network; tests derive doubles from it.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"

namespace Tessel {

class AdsSettings;

class AdsProvider : public engine::Component {
 public:
  // Raised on the frame RVAvailable() changes, with its new value.
  engine::Delegate<bool> RVAvailabilityChanged;
  engine::Delegate<> InterClosed;
  engine::Delegate<> AdsOpened;
  engine::Delegate<> AdsClosed;
  engine::Delegate<> NoAdsActivated;
  engine::Delegate<bool> RVClosed;

  engine::Ref<AdsSettings> _settings;

  virtual void OptInPersonalizedAds() {}
  virtual void OptOutPersonalizedAds() {}
  // Called once by start-up: starts the SDK, applies the remote values now and again when the
  // remote configuration's fetch completes.
  virtual void Init();
  virtual void InitFromRemoteConfig();
  virtual void InitAds();
  virtual void OnAdsInitialized(const std::string& adUnit);
  // True for the provider bound to the mediation SDK, which start-up installs as the active one.
  virtual bool IsMediationBacked() const { return false; }
  virtual void ActivateNoAds();
  virtual void InitBanner();
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void InitInter() {}
  virtual void RequestInterstitialAd() {}
  virtual void AddAdUnitsId(const std::string& /*inter*/, const std::string& /*rv*/,
                            const std::string& /*banner*/) {}
  virtual void SetChangeAdUnit(int /*n*/) {}
  // Asks for an interstitial; true when one was requested. The base serves none.
  virtual bool ShowInter() { return false; }
  virtual void InitRewardedVideo() {}
  // Shows a rewarded video; `onClosed(true)` only once the video has paid. The base shows nothing
  // and never calls back.
  virtual void ShowRV(const std::string& placement, std::function<void(bool)> onClosed,
                      const std::optional<std::string>& rewardType = std::nullopt,
                      std::optional<int> rewardAmount = std::nullopt);
  virtual void RequestRewardedVideo() {}

  bool IsInitialized() const { return _isInitialized; }
  bool NoAdsIsActivated() const { return _noAds; }
  // A rewarded video can be offered now (initialized, online and one loaded), as of this frame.
  bool RVAvailable() const { return _previousRVAvailable; }
  bool IsRewardAdsLoaded() const { return RVAvailable(); }
  bool BannerRequested() const { return _bannerRequested; }
  float MinInterDelay() const { return _minInterDelay; }
  const std::vector<int>& InterstitialPattern() const { return _interstitialPattern; }

  // Switches ads off when a no-ads product was bought earlier; runs once the SDK has started.
  void InitNoAds();
  // Queues a deferred action for the frame loop, which runs one per frame.
  void AddToActionQueue(std::function<bool()> action) { _actionQueue.push_back(std::move(action)); }
  void OnAdsOpened(const std::string& adUnit = "");
  void OnAdsClosed(const std::string& adUnit = "");
  void OnInternetAvailabilityChanged(bool available);

  void Update() override;
  void OnDestroy() override;

  // The remote text for `key` (remote value else in-app default), or nothing without a provider.
  static std::optional<std::string> RemoteText(const std::string& key);
  // A whole decimal number ("30", "-5"); nothing for "30.5", "", "abc" or out of range.
  static std::optional<int> ParseDecimalInt(const std::string& text);
  // Store ids whose purchase switches ads off; the remove-ads id is configuration
  // ("store"/"remove_ads_product" in the service settings).
  static std::vector<std::string> NoAdsProducts();

 protected:
  // Whether a rewarded video is loaded by the network; the base has none.
  virtual bool IsRewardedVideoLoaded() const { return false; }
  // Connectivity verdict of the game's online check.
  virtual bool InternetAvailable() const;
  void SubscribeConnectivity();

  std::deque<std::function<bool()>> _actionQueue;
  bool _noAds = false;
  bool _isInitialized = false;
  bool _rvIsReady = false;
  bool _previousRVAvailable = false;
  bool _bannerRequested = false;
  float _timeScaleWhenAdsOpened = 1;
  float _minInterDelay = 30;
  std::vector<int> _interstitialPattern;

 private:
  uint64_t connectivityToken_ = 0;
  uint64_t purchaseFinishToken_ = 0;
  bool fetchSubscribed_ = false;
};

}  // namespace Tessel
