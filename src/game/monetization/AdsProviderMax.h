#pragma once
// The ad provider bound to the mediation network: starts the SDK, wires its notifications (handed
// to the main thread first), passes show and load requests to MaxManager, and paces interstitials
// by the device's local clock: a delay after start, a cool-down after each interstitial shown or
// rewarded video paid, and the remote switch "allow_bannerinter".
#include <chrono>
#include <functional>

#include "monetization/AdsProvider.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/core/SdkEvent.h"

namespace Tessel {

class MaxManager;

class AdsProviderMax : public AdsProvider {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  // The local clock pacing reads; tests replace it.
  static inline std::function<TimePoint()> Clock = [] { return std::chrono::system_clock::now(); };

  std::function<void(bool)> RVCallaback;
  engine::Ref<MaxManager> _maxManager;
  int inter_delay = 60;  // seconds
  TimePoint startGameTime{};
  TimePoint first_interstitial_time{};
  TimePoint interstital_time{};

  bool IsMediationBacked() const override { return true; }
  void InitAds() override;
  void InitFromRemoteConfig() override;
  void InitInter() override;
  void RequestInterstitialAd() override;
  bool ShowInter() override;
  void AddAdUnitsId(const std::string& inter, const std::string& rv, const std::string& banner) override;
  void SetChangeAdUnit(int n) override;
  void InitBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  void InitRewardedVideo() override;
  void ShowRV(const std::string& placement, std::function<void(bool)> onClosed,
              const std::optional<std::string>& rewardType = std::nullopt,
              std::optional<int> rewardAmount = std::nullopt) override;

  // The network has started.
  void OnAdsInited();

  void OnDestroy() override;

 protected:
  bool IsRewardedVideoLoaded() const override;

 private:
  MaxManager* Manager() const;
  // Reads the pacing values; false leaves the fields as they were (a bad remote text is logged).
  void ReadPacing();
  template <class... A, class F>
  void Subscribe(sdk::SdkEvent<std::string, A...>& event, F handler);
  void OnInterDisplayed();
  void OnRewardReceived();
  void StartCoolDown();

  bool interSubscribed_ = false, rvSubscribed_ = false;
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace Tessel
