/*
 * Registers the start-up object's content fields and answers service lookups and consent
 * questions. The consent reads combine the zone flag, the feature switch from the analytics
 * settings and the stored answers, and they are worked out anew on every call, so a changed
 * preference shows at the next read.
 */
#include "framework/ServiceProvider.h"

#include "framework/AnalyticsSettings.h"
#include "framework/BaseFirebaseInitializer.h"
#include "framework/BaseRemoteConfigProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/storage/Prefs.h"

namespace Tessel {

namespace {
const bool kRegistered = engine::ComponentType<ServiceProvider>("ServiceProvider")
                             .Field("_dontDestroyOnLoad", &ServiceProvider::_dontDestroyOnLoad)
                             .Field("_remoteConfig", &ServiceProvider::_remoteConfig)
                             .Field("_firebaseInitializer", &ServiceProvider::_firebaseInitializer)
                             .Field("_analyticsSettings", &ServiceProvider::_analyticsSettings)
                             .Field("_gdprApplicable", &ServiceProvider::_gdprApplicable)
                             .Field("_utilizePreloaderScene", &ServiceProvider::_utilizePreloaderScene)
                             .Register();
}  // namespace

// HasInstance() is asked first, so a lookup without a start-up object gives null and never reaches
// Instance().
BaseRemoteConfigProvider* ServiceProvider::RemoteConfig() {
  return HasInstance() ? Instance()->_remoteConfig.Get() : nullptr;
}

BaseFirebaseInitializer* ServiceProvider::FirebaseInitializer() {
  return HasInstance() ? Instance()->_firebaseInitializer.Get() : nullptr;
}

// Without analytics settings the consent feature counts as off.
bool ServiceProvider::GdprConsentEnabled() const {
  const AnalyticsSettings* settings = _analyticsSettings.Get();
  return settings && settings->GdprConsentEnabled();
}

// Outside a consent zone, or with the feature off, the stored answer is not read at all. Inside, a
// player who has not answered counts as having agreed, because the default is 1.
bool ServiceProvider::GdprTenjinConsentGranted() const {
  if (!(GdprApplicable() && GdprConsentEnabled())) return true;
  return engine::Prefs::GetInt("gdpr_can_send_tenjin", 1) != 0;
}

// Same gate as the Tenjin read, but the default is 0: where consent applies, analytics stays
// refused until an answer is stored.
bool ServiceProvider::GdprAnalyticsConsentGranted() const {
  if (!(GdprApplicable() && GdprConsentEnabled())) return true;
  return engine::Prefs::GetInt("gdpr_can_send_analytics", 0) != 0;
}

// The force switch stands in for the zone condition only. With the feature off, or once the shown
// mark is stored, the answer is false even when forced.
bool ServiceProvider::NeedShowGdprConsentDialogOnStartup() const {
  const AnalyticsSettings* settings = _analyticsSettings.Get();
  const bool force = settings && settings->ForceShowGdprWindow();
  return GdprConsentEnabled() && (force || GdprApplicable()) &&
         engine::Prefs::GetInt(GdprConsentDialogWasShownOnStartupKey, 0) == 0;
}

// The two conditions are tested apart because they give opposite answers: outside the zone ads are
// granted, while in the zone with the feature off they are refused, where the Tenjin and analytics
// reads would grant.
bool ServiceProvider::GdprPersonalizedAdsConsentGranted() const {
  if (!GdprApplicable()) return true;
  if (!GdprConsentEnabled()) return false;
  return engine::Prefs::GetInt("gdpr_can_atribute_ads", 0) != 0;
}

}  // namespace Tessel
