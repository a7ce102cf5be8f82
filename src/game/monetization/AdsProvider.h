#pragma once
// The one object through which the game shows ads, reached as ServiceProvider::Ads(). It talks to
// an ad service through the sdk seam (sdk::AdService), by default the stand-in that answers "no
// fill": then no rewarded video is ever ready and every rewarded offer takes its failure path.
// A mediation-bound subclass overrides the virtual operations; tests derive doubles from it.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/sdk/ads/AdService.h"

namespace Tessel {

class AdsProvider : public engine::Component, public sdk::AdServiceListener {
 public:
  // Raised on the frame RVAvailable() changes, with its new value.
  engine::Delegate<bool> RVAvailabilityChanged;
  engine::Delegate<> InterClosed;
  engine::Delegate<> AdsOpened;
  engine::Delegate<> AdsClosed;
  engine::Delegate<> NoAdsActivated;
  engine::Delegate<bool> RVClosed;

  virtual void Init();
  // Starts the service (answered by OnSdkStarted).
  virtual void InitAds();
  // The service behind the provider; the "no fill" stand-in unless set before Init.
  void SetService(sdk::AdService* service) { _service = service; }
  sdk::AdService& Service() const;
  virtual void ActivateNoAds();
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  // Asks for an interstitial; true when one was requested. The base serves none.
  virtual bool ShowInter() { return false; }
  // Shows the loaded rewarded video of the current unit; `onClosed(true)` only once it has paid.
  // The callback replaces any earlier one. With nothing loaded nothing is shown and nothing is
  // called back.
  virtual void ShowRV(const std::string& placement, std::function<void(bool)> onClosed,
                      const std::optional<std::string>& rewardType = std::nullopt,
                      std::optional<int> rewardAmount = std::nullopt);

  bool IsInitialized() const { return _isInitialized; }
  bool NoAdsIsActivated() const { return _noAds; }
  // A rewarded video can be offered now (initialized, online and one loaded).
  bool RVAvailable() const { return _previousRVAvailable; }
  bool IsRewardAdsLoaded() const { return RVAvailable(); }

  // Queues a deferred action for the frame loop, which runs one per frame.
  void AddToActionQueue(std::function<bool()> action) { _actionQueue.push_back(std::move(action)); }
  void OnAdsOpened(const std::string& adUnit = "");
  void OnAdsClosed(const std::string& adUnit = "");

  void Update() override;
  void OnDestroy() override;

  // Service notifications.
  void OnAdDisplayed(sdk::AdFormat format, const sdk::AdInfo& info) override;
  void OnAdHidden(sdk::AdFormat format, const sdk::AdInfo& info) override;
  void OnRewardReceived(const sdk::AdReward& reward, const sdk::AdInfo& info) override;

 protected:
  // Whether the service has a rewarded video of the current unit loaded.
  virtual bool IsRewardedVideoLoaded() const;
  // Connectivity verdict; the base assumes online and lets the video check decide.
  virtual bool InternetAvailable() const { return true; }

  std::deque<std::function<bool()>> _actionQueue;
  bool _noAds = false;
  bool _isInitialized = false;
  bool _rvIsReady = false;
  bool _previousRVAvailable = false;
  float _timeScaleWhenAdsOpened = 1;
  std::string _rewardedAdUnit;  // current rewarded unit; the mediation subclass rotates it
  std::function<void(bool)> _rvCallback;
  sdk::AdService* _service = nullptr;
};

}  // namespace Tessel
