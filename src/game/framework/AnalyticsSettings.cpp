/*
 * Registers the settings component with its content fields and resolves the attribution key at
 * each call.
 */
#include "framework/AnalyticsSettings.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/sdk/core/SdkConfig.h"

namespace Tessel {
namespace {
// The initialiser runs the registration during static initialisation. The quoted names are how
// content refers to the fields, so renaming one breaks existing content.
const bool kRegistered = engine::ComponentType<AnalyticsSettings>("AnalyticsSettings")
                             .Field("_tenjinApiKey", &AnalyticsSettings::_tenjinApiKey)
                             .Field("_gdprConsentEnabled", &AnalyticsSettings::_gdprConsentEnabled)
                             .Field("_forceShowGdprWindow", &AnalyticsSettings::_forceShowGdprWindow)
                             .Register();
}

std::string AnalyticsSettings::TenjinApiKey() const {
  // A key set in content wins over the service settings.
  if (!_tenjinApiKey.empty()) return _tenjinApiKey;
  return sdk::SdkConfig::Instance().String("name_attribution", "api_key");
}

}  // namespace Tessel
