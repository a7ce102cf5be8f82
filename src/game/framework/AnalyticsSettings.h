#pragma once
// The analytics settings of the start-up object: the consent feature's two switches and the
// name-based attribution service's API key. The key is a setting: an empty field takes
// "name_attribution"/"api_key" from the service settings (sdk.json), so no key lives in content.
#include <string>

#include "platform/engine/Component.h"

namespace Tessel {

class AnalyticsSettings : public engine::Component {
 public:
  std::string _tenjinApiKey;
  bool _gdprConsentEnabled = false;
  bool _forceShowGdprWindow = false;

  std::string TenjinApiKey() const;
  bool GdprConsentEnabled() const { return _gdprConsentEnabled; }
  bool ForceShowGdprWindow() const { return _forceShowGdprWindow; }
};

}  // namespace Tessel
