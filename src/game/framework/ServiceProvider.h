#pragma once
// The persistent start-up object that owns the game's outside-facing services; every other part
// of the game reaches them through its static accessors, which answer nothing before the
// start-up object exists. The services are references set on the start-up object in content.
#include "framework/MonoSingleton.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace _Tessel::PrivateLayer::Scripts {
class TimeProvider;
}

namespace Tessel {

class AdsProvider;
class BaseGameServicesProvider;
class BasePurchasesProvider;
class DateTimeModule;
class Preloader;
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
  // Editor value: the game starts in the loading scene with the back end's readiness check.
  bool _utilizePreloaderScene = true;
  // The active ad provider, installed by the start-up (the mediation-backed one); until then
  // Ads() answers the first ad provider on the start-up object.
  engine::Ref<engine::Component> _ads;
  engine::Ref<engine::Component> _tempAds;
  // Set at the very end of the start-up sequence.
  bool _initialized = false;

  // Seconds of real time after which the first scene may activate without remote values.
  static constexpr float FETCH_COMPLETE_TIMEOUT = 5.0f;
  static constexpr const char* GdprConsentDialogWasShownOnStartupKey = "gdpr_consent_was_shown";

  // Raised once when the consent-zone check finishes; its subscribers are dropped then.
  engine::Delegate<> GdprRequestCompletedEvent;
  bool GdprRequestCompleted = false;

  // Registration: the start-up sequence (services in their fixed order, progress, activation).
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
  static BaseGameServicesProvider* GameServices();
  // The purchases provider on the start-up object or its children, or null. Defined with the
  // provider in monetization/.
  static BasePurchasesProvider* Purchases();
  static Tessel::DateTimeModule* DateTimeModule();
  static Tessel::Preloader* Preloader();
  // Reads through Instance(): logs the not-created error when there is no start-up object.
  static _Tessel::PrivateLayer::Scripts::TimeProvider* TimeProvider();

  // Consent reads: what start-up switches on follows these and the stored answers.
  bool GdprApplicable() const { return _gdprApplicable; }
  bool GdprConsentEnabled() const;
  bool GdprTenjinConsentGranted() const;
  bool GdprAnalyticsConsentGranted() const;
  bool GdprPersonalizedAdsConsentGranted() const;
  bool NeedShowGdprConsentDialogOnStartup() const;
  // Consent writes: only inside a consent zone with the feature on; each re-applies its switch.
  void SetGdprTenjinConsentGranted(bool granted);
  void SetGdprAnalyticsConsentGranted(bool granted);
  void SetGdprPersonalizedAdsConsentGranted(bool granted);

  // A service of type T on the registered start-up object or its children (inactive ones too), or
  // null when there is no start-up object.
  template <class T>
  static T* FindService() {
    if (!HasInstance()) return nullptr;
    engine::GameObject* root = Instance()->gameObject();
    if (T* own = root->GetComponent<T>()) return own;
    return root->GetComponentInChildren<T>(true);
  }

 private:
  engine::Coroutine StartupRoutine();
  engine::Coroutine ConsentZoneCheck();
  void OnFirebaseInitialized(bool success);
  void UnlockSceneActivation();
  engine::Coroutine ActivationTimeout();
};

}  // namespace Tessel
