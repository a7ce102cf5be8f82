#pragma once
// The seam between the game's ad provider and an ad-mediation network: the calls the provider
// makes. Loads, shows and banner set-up are answered through the AdNetworkListener; IsReady is
// the only question answered at once. Keys and ad-unit ids are configuration, passed in.
#include <string>

#include "platform/engine/Math.h"
#include "platform/sdk/ads/AdNetworkListener.h"
#include "platform/sdk/ads/AdTypes.h"

namespace sdk {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Where notifications go; null stops them.
  virtual void SetListener(AdNetworkListener* listener) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  // Answered by OnSdkStarted.
  virtual void Start() = 0;

  // Interstitial and rewarded units: answered by OnAdLoaded or OnAdLoadFailed.
  virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
  // Shows a loaded ad (OnAdDisplayed ... OnAdHidden); with nothing loaded nothing happens.
  virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

  // Banners: created (and loaded: OnAdLoaded / OnAdLoadFailed with AdFormat::Banner), shown
  // once loaded, destroyed.
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position,
                            engine::Color background) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void DestroyBanner(const std::string& adUnitId) = 0;
};

}  // namespace sdk
