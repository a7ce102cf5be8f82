#pragma once
// The seam between the game's ad provider and an ad-mediation service: the calls the provider
// makes. Loads, shows and banner set-up are answered through the AdServiceListener; IsReady is
// the only question answered at once. Keys and ad-unit ids are configuration, passed in.
// NoFillAdService is the stand-in; an adapter over the local AdNetwork serves real ads.
#include <string>

#include "platform/sdk/ads/AdServiceListener.h"
#include "platform/sdk/ads/AdTypes.h"

namespace sdk {

enum class BannerPosition { BottomCenter, TopCenter };

class AdService {
 public:
  virtual ~AdService() = default;

  // Where notifications go; null stops them.
  virtual void SetListener(AdServiceListener* listener) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  // Answered by OnSdkStarted.
  virtual void Start() = 0;

  // Interstitial and rewarded units: answered by OnAdLoaded or OnAdLoadFailed.
  virtual void Load(AdFormat format, const std::string& unit) = 0;
  virtual bool IsReady(AdFormat format, const std::string& unit) const = 0;
  // Shows a loaded ad (OnAdDisplayed ... OnAdHidden); with nothing loaded nothing happens.
  virtual void Show(AdFormat format, const std::string& unit) = 0;

  // Banners: created (and loaded: OnAdLoaded / OnAdLoadFailed with AdFormat::Banner), shown
  // once loaded, destroyed.
  virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;
};

}  // namespace sdk
