/*
 * Registers the ad settings component and its ten data members with the engine's component
 * registry while static objects are initialised; the values themselves are read through the
 * accessors in the header.
 */
#include "monetization/AdsSettings.h"

#include "platform/engine/ComponentRegistry.h"

namespace Tessel {
namespace {
// Nothing reads this constant: its initialiser does the registering. The quoted names are plain
// text that the compiler does not compare with the members.
const bool kRegistered = engine::ComponentType<AdsSettings>("AdsSettings")
                             .Field("_interstitialAndroid", &AdsSettings::_interstitialAndroid)
                             .Field("_rVAndroid", &AdsSettings::_rVAndroid)
                             .Field("_bannerAndroid", &AdsSettings::_bannerAndroid)
                             .Field("_interstitialIOS", &AdsSettings::_interstitialIOS)
                             .Field("_rVIOS", &AdsSettings::_rVIOS)
                             .Field("_bannerIOS", &AdsSettings::_bannerIOS)
                             .Field("_bannerDisabled", &AdsSettings::_bannerDisabled)
                             .Field("_AndroidAdMobID", &AdsSettings::_AndroidAdMobID)
                             .Field("_iOSAdMobID", &AdsSettings::_iOSAdMobID)
                             .Field("_AppLovinSdkKey", &AdsSettings::_AppLovinSdkKey)
                             .Register();
}  // namespace
}  // namespace Tessel
