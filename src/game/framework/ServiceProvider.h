#pragma once
// The persistent start-up object that owns the game's outside-facing services; every other part
// of the game reaches them through its static accessors, which answer nothing before the
// start-up object exists. The services are references set on the start-up object in content.
#include "framework/MonoSingleton.h"
#include "platform/engine/Ref.h"

namespace Tessel {

class AdsProvider;
class AnalyticsProvider;
class AnalyticsSettings;
class BaseFirebaseInitializer;
class BaseRemoteConfigProvider;

class ServiceProvider : public MonoSingleton<ServiceProvider> {
 public:
  engine::Ref<BaseRemoteConfigProvider> _remoteConfig;
  engine::Ref<BaseFirebaseInitializer> _firebaseInitializer;
  // The analytics provider's settings, read here for the consent switches.
  engine::Ref<AnalyticsSettings> _analyticsSettings;
  // Editor value: the player is in a consent zone. Nothing else sets it.
  bool _gdprApplicable = false;

  // Registration: starts the services that exist in this build (the remote configuration).
  void Init() override;

  // The remote configuration provider of the registered instance, or null.
  static BaseRemoteConfigProvider* RemoteConfig();
  // The ad provider on the registered instance's object or its children, or null. Defined with
  // the provider in monetization/.
  static AdsProvider* Ads();
  // The analytics provider on the registered instance's object or its children, or null. Defined
  // with the provider in analytics/.
  static AnalyticsProvider* Analytics();
  static BaseFirebaseInitializer* FirebaseInitializer();

  // Consent reads: what start-up switches on follows these and the stored answers.
  bool GdprApplicable() const { return _gdprApplicable; }
  bool GdprConsentEnabled() const;
  bool GdprTenjinConsentGranted() const;
  bool GdprAnalyticsConsentGranted() const;
  bool GdprPersonalizedAdsConsentGranted() const;
};

}  // namespace Tessel
