#pragma once
// What the local ad network reports about an ad: the ad info of every notification, load and
// display errors, the reward of a rewarded video, and the per-format notifications.
#include <string>

#include "platform/sdk/core/SdkEvent.h"

namespace sdk {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* AdFormatName(AdFormat format);  // "INTER", "REWARDED", "BANNER"

struct AdInfo {
  std::string adUnitId;
  std::string adFormat;
  std::string networkName;
  std::string placement;
  std::string networkPlacement;
  double revenue = 0;  // US dollars
};

struct AdError {
  int code = 0;
  std::string codeName;  // "NoFill", "NetworkError", "AdNotReady", "DisplayFailed", ...
  std::string message;
};

struct AdReward {
  std::string label = "coins";
  int amount = 1;
};

// Notifications of one ad format, as (ad unit, ...) like the mediation SDK raises them.
struct AdFormatEvents {
  SdkEvent<std::string, AdInfo> loaded;
  SdkEvent<std::string, AdError> loadFailed;
  SdkEvent<std::string, AdInfo> displayed;
  SdkEvent<std::string, AdError, AdInfo> displayFailed;
  SdkEvent<std::string, AdInfo> clicked;
  SdkEvent<std::string, AdInfo> hidden;
  SdkEvent<std::string, AdInfo> revenuePaid;
  SdkEvent<std::string, AdReward, AdInfo> rewardReceived;  // rewarded videos only
  SdkEvent<std::string, AdInfo> expanded;                  // banners only
  SdkEvent<std::string, AdInfo> collapsed;                 // banners only

  void Clear() {
    loaded.Clear(), loadFailed.Clear(), displayed.Clear(), displayFailed.Clear(), clicked.Clear();
    hidden.Clear(), revenuePaid.Clear(), rewardReceived.Clear(), expanded.Clear(), collapsed.Clear();
  }
};

}  // namespace sdk
