#pragma once
// What an ad service tells the game's ad provider. A service may call from its own thread; the
// provider turns what must touch the game into queued actions for the frame loop.
#include <string>

#include "platform/sdk/ads/AdTypes.h"

namespace sdk {

// What a service reports once it has started.
struct AdSdkConfiguration {
  std::string countryCode;
};

class AdServiceListener {
 public:
  virtual ~AdServiceListener() = default;

  virtual void OnSdkStarted(const AdSdkConfiguration&) {}
  virtual void OnAdLoaded(AdFormat, const std::string& /*unit*/, const AdInfo&) {}
  virtual void OnAdLoadFailed(AdFormat, const std::string& /*unit*/, const AdError&) {}
  virtual void OnAdDisplayed(AdFormat, const AdInfo&) {}  // the ad covers the screen
  virtual void OnAdDisplayFailed(AdFormat, const AdInfo&, const AdError&) {}
  virtual void OnAdClicked(AdFormat, const AdInfo&) {}
  virtual void OnAdHidden(AdFormat, const AdInfo&) {}  // the ad has left the screen
  virtual void OnAdRevenuePaid(AdFormat, const AdInfo&) {}
  virtual void OnRewardReceived(const AdReward&, const AdInfo&) {}  // rewarded: watched to the end
  virtual void OnBannerExpanded(const AdInfo&) {}
  virtual void OnBannerCollapsed(const AdInfo&) {}
};

}  // namespace sdk
