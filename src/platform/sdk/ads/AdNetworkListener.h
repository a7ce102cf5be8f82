#pragma once
// What an ad network tells the game's ad provider. A real network may call from its own thread;
// the provider turns what must touch the game into queued actions for the frame loop.
#include "platform/sdk/ads/AdTypes.h"

namespace sdk {

class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;

  virtual void OnSdkStarted(const AdSdkConfiguration&) {}
  virtual void OnAdLoaded(AdFormat, const std::string& /*adUnitId*/) {}
  virtual void OnAdLoadFailed(AdFormat, const std::string& /*adUnitId*/, const AdError&) {}
  virtual void OnAdDisplayed(const AdInfo&) {}  // the ad covers the screen
  virtual void OnAdDisplayFailed(const AdInfo&, const AdError&) {}
  virtual void OnAdClicked(const AdInfo&) {}
  virtual void OnAdHidden(const AdInfo&) {}  // the ad has left the screen
  virtual void OnAdRevenuePaid(const AdInfo&) {}
  virtual void OnRewardReceived(const AdInfo&) {}  // rewarded only: watched to the end
  virtual void OnBannerExpanded(const AdInfo&) {}
  virtual void OnBannerCollapsed(const AdInfo&) {}
};

}  // namespace sdk
