// The start-up sequence of ServiceProvider: the services come up in a fixed order, each step
// feeding the preloader's progress, and the first scene may activate once the remote values are
// in or the time-out has passed. It lives here, above the services it starts.
#include <charconv>
#include <stdexcept>

#include "analytics/AnalyticsProvider.h"
#include "framework/AnalyticsSettings.h"
#include "framework/BaseFirebaseInitializer.h"
#include "framework/BaseGameServicesProvider.h"
#include "framework/BaseRemoteConfigProvider.h"
#include "framework/DeviceClock.h"
#include "framework/InternetChecker.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "monetization/BasePurchasesProvider.h"
#include "persistence/ComplexDataSaver.h"
#include "platform/device/ScreenSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/Prefs.h"
#include "services/DateTimeModule.h"
#include "services/Preloader.h"

namespace Tessel {
namespace {

// A missing provider and a missing value both become empty text, so callers cannot tell them
// apart.
std::string Remote(const char* key) {
  BaseRemoteConfigProvider* rc = ServiceProvider::RemoteConfig();
  return rc ? rc->GetParameter(key).value_or("") : "";
}

// A whole decimal number, else an exception that ends the start-up routine (as a malformed
// remote number does everywhere).
int ParseDecimal(const std::string& key, const std::string& text) {
  int value = 0;
  // from_chars stops at the first character it cannot use, hence the check that it reached the
  // end: "12" gives 12, while "12a", "+7" and " 7" are refused. An out-of-range number is refused
  // through ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("remote value '" + key + "' is not a decimal integer: '" + text + "'");
  return value;
}

void AddProgress(float value) {
  if (Preloader* preloader = ServiceProvider::Preloader()) preloader->AddServicesLoadingProgress(value);
}

}  // namespace

Tessel::DateTimeModule* ServiceProvider::DateTimeModule() { return FindService<Tessel::DateTimeModule>(); }

void ServiceProvider::Init() {
  if (AnalyticsProvider* analytics = Analytics()) analytics->SendEvent("loading_started");
  engine::ScreenSettings::SetKeepScreenOn(true);
  // Without the preloader scene there is no loading screen to show, so the preloader is hidden
  // before the routine starts.
  if (!_utilizePreloaderScene)
    if (Tessel::Preloader* preloader = Preloader()) preloader->Hide();
  StartCoroutine(StartupRoutine());
}

// Runs the services one after another, suspending only at the co_await lines. The eight steps of
// 0.1 plus the 0.2 from OnFirebaseInitialized add up to 1, which the preloader scales to its full
// service share; a new step needs the shares rebalanced. An exception on the way leaves
// _initialized unset.
engine::Coroutine ServiceProvider::StartupRoutine() {
  if (auto* checker = FindService<InternetChecker>()) checker->Init();
  AddProgress(0.1f);

  BaseFirebaseInitializer* gate = FirebaseInitializer();
  if (_utilizePreloaderScene) {
    if (gate) {
      // Subscribed before Init so that a result raised during Init is not missed.
      gate->FirebaseInitializationFinished.Add(this, &ServiceProvider::OnFirebaseInitialized);
      gate->Init();
    }
  } else if (gate) {
    // Without the preloader scene the real initialization is not run and the wait further down is
    // skipped, so the gate is put into its initialized state by hand.
    gate->ForceSetInitialized();
  }
  AddProgress(0.1f);

  // A missing key reads as 0, so the check runs on each start until the dialog is recorded as
  // shown. It runs as its own coroutine and does not hold up the steps below.
  if (GdprConsentEnabled() && engine::Prefs::GetInt(GdprConsentDialogWasShownOnStartupKey, 0) == 0)
    StartCoroutine(ConsentZoneCheck());

  AnalyticsProvider* analytics = Analytics();
  if (analytics) analytics->Init();
  AddProgress(0.1f);
  if (BaseGameServicesProvider* games = GameServices()) games->Init();
  AddProgress(0.1f);
  if (BasePurchasesProvider* purchases = Purchases()) purchases->Init();
  AddProgress(0.1f);
  if (Tessel::DateTimeModule* sessions = DateTimeModule()) sessions->Init();
  AddProgress(0.1f);

  if (_utilizePreloaderScene && gate) {
    // A failed dependency check leaves the gate at Error for good; start-up goes on without the
    // back end instead of holding the game at the loading screen.
    co_await engine::WaitUntil([gate = engine::Ref<BaseFirebaseInitializer>(gate)] {
      // The gate is held by Ref because it may be destroyed during the wait; a vanished gate ends
      // the wait instead of blocking start-up.
      const BaseFirebaseInitializer* g = gate.Get();
      return !g || g->Status() != FirebaseInitializationStatus::NotInitialized;
    });
    if (gate->Status() == FirebaseInitializationStatus::Error)
      engine::Log::Warning("Start-up goes on without the analytics back end");
  }

  // The stored key guards this block, so a device that already has a first-open time keeps it.
  if (!engine::Prefs::HasKey("custom_first_open_time")) {
    const long long now = DeviceClock::UtcNow().ToUnixSeconds();
    Orvane::Editor::Helper::ComplexDataSaver::ConvertToJson("custom_first_open_time", now);
    AnalyticsProvider::SetUserProperty("custom_first_open_time", std::to_string(now));
  }

  // The timer starts before the fetch is requested, so a fetch that never answers cannot hold the
  // scene. Both paths end in UnlockSceneActivation, and a second call does no harm because it only
  // sets the same flag again.
  if (_utilizePreloaderScene) StartCoroutine(ActivationTimeout());
  if (BaseRemoteConfigProvider* rc = RemoteConfig()) {
    // The subscription must precede Init, which requests the fetch whose end raises this event.
    rc->FetchComplete.Add(this, &ServiceProvider::UnlockSceneActivation);
    rc->Init();
  }
  AddProgress(0.1f);

  Remote("interAndroid");  // read and discarded, as the ad set-up always did
  const std::string inter1 = Remote("interAndroidMax"), rv1 = Remote("rvAndroiddMax"),
                    banner1 = Remote("bannerAndroidMax");
  const std::string inter2 = Remote("interAndroidMax2"), rv2 = Remote("rvAndroidMax2"),
                    banner2 = Remote("bannerAndroidMax2");
  AdsProvider* mediation = nullptr;
  // There is no break, so with several mediation-backed providers the last one in the list is
  // used.
  for (AdsProvider* candidate : gameObject()->GetComponentsInChildren<AdsProvider>(true))
    if (candidate->IsMediationBacked()) mediation = candidate;
  // This parameter must have a value, remote or default: empty text throws here, before any ad
  // provider is initialized. It is parsed even when there is no mediation provider.
  const int changeAdUnit = ParseDecimal("change_ad_unit", Remote("change_ad_unit"));
  if (mediation) mediation->SetChangeAdUnit(changeAdUnit);
  engine::Log::Warning("inter {}rv {}banner {}", inter1, rv1, banner1);

  AdsProvider* current = Ads();
  // Keeps the provider that was current before mediation may replace it in _ads.
  _tempAds = current;
  if (mediation) {
    // Both sets of unit ids are handed over before Init is called on the provider below.
    mediation->AddAdUnitsId(inter1, rv1, banner1);
    mediation->AddAdUnitsId(inter2, rv2, banner2);
    _ads = mediation;
    engine::Log::Warning("AdsProviderMax mediation init");
  }
  // Asked for again because _ads may just have changed; Init has to reach the provider that will
  // be in use.
  AdsProvider* ads = Ads();
  if (ads) {
    ads->Init();
    // Only a finished initialization or the provider's destruction ends this wait, as it has no
    // time-out. A provider must therefore come to report IsInitialized, or start-up stays here.
    co_await engine::WaitUntil([ref = engine::Ref<AdsProvider>(ads)] {
      const AdsProvider* a = ref.Get();
      return !a || a->IsInitialized();
    });
  }

  engine::Log::Warning("_ads.IsInitialized");
  // Fetched anew, since the pointer taken earlier may have gone stale across the waits.
  if ((analytics = Analytics())) {
    analytics->_wasTenjinFirstInitialization = true;
    analytics->ActivateTenjin(false);
  }
  AddProgress(0.1f);

  if (GdprAnalyticsConsentGranted() && analytics) analytics->OptInAnalytics();
  // Opt-in is applied after the wait above, so an existing provider has been initialized or has
  // gone by then.
  if (GdprPersonalizedAdsConsentGranted())
    if (AdsProvider* active = Ads()) active->OptInPersonalizedAds();

  if (_utilizePreloaderScene) co_await engine::WaitForEndOfFrame();
  // Set last, so that a true value means every step above has been passed.
  _initialized = true;
}

engine::Coroutine ServiceProvider::ConsentZoneCheck() {
  co_await engine::NextFrame();
  // The flag is set before the event, so listeners already see it as true. The event is emptied
  // after one call; code arriving later must test the flag instead of subscribing.
  GdprRequestCompleted = true;
  GdprRequestCompletedEvent.Invoke();
  GdprRequestCompletedEvent = {};
}

void ServiceProvider::OnFirebaseInitialized(bool success) {
  if (!success) {
    engine::Log::Error("Firebase Failed to initialize!");
    return;
  }
  // Added only on success: after a failure the service sum ends at 0.8, which is 0.36 of the bar
  // instead of 0.45.
  AddProgress(0.2f);
}

void ServiceProvider::UnlockSceneActivation() {
  if (Tessel::Preloader* preloader = Preloader()) preloader->UnblockSceneActivation();
}

engine::Coroutine ServiceProvider::ActivationTimeout() {
  // Waits in real time, so a changed time scale does not stretch or shorten the limit.
  co_await engine::WaitForSecondsRealtime(FETCH_COMPLETE_TIMEOUT);
  UnlockSceneActivation();
}

// Ignored unless consent is both applicable and enabled. Grant and refusal make the same
// ActivateTenjin call; the choice itself travels only through the preference, which must be
// written first.
void ServiceProvider::SetGdprTenjinConsentGranted(bool granted) {
  if (!(GdprApplicable() && GdprConsentEnabled())) return;
  engine::Prefs::SetInt("gdpr_can_send_tenjin", granted ? 1 : 0);
  if (AnalyticsProvider* analytics = Analytics()) analytics->ActivateTenjin(true);
}

// The choice is stored even when no analytics provider exists, and applied at once when there is
// one. Outside the consent regime nothing is stored.
void ServiceProvider::SetGdprAnalyticsConsentGranted(bool granted) {
  if (!(GdprApplicable() && GdprConsentEnabled())) return;
  engine::Prefs::SetInt("gdpr_can_send_analytics", granted ? 1 : 0);
  if (AnalyticsProvider* analytics = Analytics())
    granted ? analytics->OptInAnalytics() : analytics->OptOutAnalytics();
}

void ServiceProvider::SetGdprPersonalizedAdsConsentGranted(bool granted) {
  if (!(GdprApplicable() && GdprConsentEnabled())) return;
  // Stored before the provider is told, so the choice is kept when no ad provider is present.
  engine::Prefs::SetInt("gdpr_can_atribute_ads", granted ? 1 : 0);
  if (AdsProvider* ads = Ads()) granted ? ads->OptInPersonalizedAds() : ads->OptOutPersonalizedAds();
}

}  // namespace Tessel
