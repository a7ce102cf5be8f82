#pragma once
// The one object through which the game shows ads, reached as ServiceProvider::Ads(). This base
// serves no ad network: it never has a rewarded video ready and never calls a reward back, so
// every rewarded offer takes its failure path. A mediation-bound subclass overrides the virtual
// operations; tests derive doubles from it.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

namespace Tessel {

class AdsProvider : public engine::Component {
 public:
  // Raised on the frame RVAvailable() changes, with its new value.
  engine::Delegate<bool> RVAvailabilityChanged;
  engine::Delegate<> InterClosed;
  engine::Delegate<> AdsOpened;
  engine::Delegate<> AdsClosed;
  engine::Delegate<> NoAdsActivated;
  engine::Delegate<bool> RVClosed;

  virtual void Init();
  // Start-up hands over the mediation ad units and the rotation count before Init().
  virtual void AddAdUnitsId(const std::string& /*inter*/, const std::string& /*rv*/,
                            const std::string& /*banner*/) {}
  virtual void SetChangeAdUnit(int /*count*/) {}
  virtual void OptInPersonalizedAds() {}
  virtual void OptOutPersonalizedAds() {}
  // True for the provider bound to the mediation SDK, which start-up installs as the active one.
  virtual bool IsMediationBacked() const { return false; }
  virtual void ActivateNoAds();
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  // Asks for an interstitial; true when one was requested. The base serves none.
  virtual bool ShowInter() { return false; }
  // Shows a rewarded video; `onClosed(true)` only once the video has paid. The base shows nothing
  // and never calls back.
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

 protected:
  // Whether a rewarded video is loaded by the network; the base has none.
  virtual bool IsRewardedVideoLoaded() const { return false; }
  // Connectivity verdict; the base assumes online and lets the video check decide.
  virtual bool InternetAvailable() const { return true; }

  std::deque<std::function<bool()>> _actionQueue;
  bool _noAds = false;
  bool _isInitialized = false;
  bool _rvIsReady = false;
  bool _previousRVAvailable = false;
  float _timeScaleWhenAdsOpened = 1;
};

}  // namespace Tessel
