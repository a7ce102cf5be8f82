#pragma once
// The mediation network's unit manager on the start-up object: per format a list of ad units in
// rotation order, loading with a capped exponential retry (game time), showing when ready, the
// bottom banner with its show request, and every paid impression forwarded to the main analytics
// service and the token-based attribution service. Used by AdsProviderMax. Network notifications
// arrive on the service worker thread and are handed to the main thread before anything here runs.
// Service settings "mediation": "sdk_key" (empty in content), "ad_platform_name" and
// "attribution_source" (the texts the analytics and attribution services expect for this SDK).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/sdk/ads/AdTypes.h"

namespace Tessel {

class MaxManager : public engine::Component {
 public:
  // The latest manager created, or null once it is gone.
  static MaxManager* Instance();

  std::vector<std::string> banners, inters, RVs;
  // Rotation state lives for the whole process (every launch starts at 0).
  static inline int banners_idx = 0, inters_idx = 0, RVs_idx = 0;
  static inline int banners_shown = 0, inters_shown = 0, RVs_shown = 0;
  int change_ad_unit = 2;
  int retryAttempt = 0;       // consecutive rewarded load failures
  int retryAttemptInter = 0;  // consecutive interstitial load failures
  std::vector<std::string> loadedBanner;

  void Awake() override;
  void OnDestroy() override;

  void InitializeInterstitialAds();
  void LoadInterstitial();
  void ShowInterstitial();
  void InitializeRewardedAds();
  void LoadRewardedAd();
  void ShowRv();
  // Whether the registered manager's current rewarded unit has a video ready.
  static bool RVReady();
  void InitializeBannerAds();
  void CreateBanner();
  void ShowBanner();
  void CloseBanner();

  static void LogAdRevenueToAdjust(const sdk::AdInfo& adInfo);
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);

  // Seconds of game time before the next load after `attempt` failures in a row: 2^min(6, attempt).
  static float RetryDelay(int attempt);
  // Back to the launch state (tests).
  static void ResetStatics();

 private:
  // Subscribes `handler` to a network notification so that it runs on the main thread while
  // this manager is alive.
  template <class... A, class F>
  void Subscribe(sdk::SdkEvent<std::string, A...>& event, F handler);
  engine::Coroutine ShowBannerWhenLoaded(std::string unit);

  engine::CoroutineHandle showRoutine_;
  bool interSubscribed_ = false, rvSubscribed_ = false, bannerSubscribed_ = false;
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace Tessel
