#pragma once
// Values passed across the ad-network seam: what kind of ad, what went wrong, and what the
// network reports about a shown ad.
#include <string>

namespace sdk {

enum class AdFormat { Interstitial, Rewarded, Banner };

const char* ToString(AdFormat format);

struct AdError {
  // The codes the game tells apart; a network maps its own onto these.
  enum Code { NoFill = 204, NetworkError = -1000, Unspecified = -1 };
  int code = Unspecified;
  std::string message;
};

// A shown (or paid) impression.
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;
  std::string placement;
  std::string networkPlacement;
  double revenueUsd = 0;
};

// What the network reports once it has started.
struct AdSdkConfiguration {
  std::string countryCode;
};

enum class BannerPosition { BottomCenter, TopCenter };

}  // namespace sdk
