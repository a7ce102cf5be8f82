#pragma once
// The ad settings asset on the start-up object. Ad-unit ids and keys are configuration values set
// in content, never built in; the provider reads only BannerDisabled, the ids come from the remote
// configuration at start-up.
#include <string>

#include "platform/engine/Component.h"

namespace Tessel {

class AdsSettings : public engine::Component {
 public:
  std::string _interstitialAndroid, _rVAndroid, _bannerAndroid;
  std::string _interstitialIOS, _rVIOS, _bannerIOS;
  bool _bannerDisabled = false;
  std::string _AndroidAdMobID, _iOSAdMobID;
  std::string _AppLovinSdkKey;

  const std::string& InterAdUnitID() const { return _interstitialAndroid; }
  const std::string& RVAdUnitID() const { return _rVAndroid; }
  const std::string& BannerAdUnitID() const { return _bannerAndroid; }
  bool BannerDisabled() const { return _bannerDisabled; }
  const std::string& AndroidAdMobID() const { return _AndroidAdMobID; }
  const std::string& IOSAdMobID() const { return _iOSAdMobID; }
  const std::string& AppLovinSdkKey() const { return _AppLovinSdkKey; }
};

}  // namespace Tessel
