/*
 * Loads, shows and rotates the ad units of the three formats and reports the revenue of each paid
 * impression. The Initialize methods subscribe once to the network's events and then request the
 * first ad; from there the events keep the cycle going, as a closed or failed ad leads to the next
 * load. How often a unit has served is counted in static members, and change_ad_unit sets when the
 * next unit in the list takes over. Events pass through the main-thread queue before they touch
 * this state.
 */
#include "monetization/MaxManager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/ads/AdNetwork.h"
#include "platform/sdk/analytics/AnalyticsBackend.h"
#include "platform/sdk/attribution/TokenAttribution.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/core/SdkConfig.h"

namespace Tessel {

namespace {
const bool kRegistered = engine::ComponentType<MaxManager>("MaxManager")
                             .Field("banners", &MaxManager::banners)
                             .Field("inters", &MaxManager::inters)
                             .Field("RVs", &MaxManager::RVs)
                             .Field("change_ad_unit", &MaxManager::change_ad_unit)
                             .Register();

// Set by Awake and cleared by OnDestroy; Instance() gives null outside that span.
engine::Ref<MaxManager> instance;

using sdk::AdFormat;
sdk::AdNetwork& Network() { return sdk::AdNetwork::Instance(); }

// The configuration texts the two services expect for this mediation SDK.
std::string MediationText(const char* key, const char* fallback) {
  return sdk::SdkConfig::Instance().String("mediation", key, fallback);
}
}  // namespace

MaxManager* MaxManager::Instance() { return instance.Get(); }

// The indices and counters are static, so they outlast a single manager: a new one continues the
// rotation where the last stopped unless this is called.
void MaxManager::ResetStatics() {
  banners_idx = inters_idx = RVs_idx = 0;
  banners_shown = inters_shown = RVs_shown = 0;
}

// The wait doubles with each failure in a row and stops growing at the sixth: attempts 1, 2 and 3
// give 2, 4 and 8, and attempts 6, 7 and later all give 64.
float MaxManager::RetryDelay(int attempt) { return std::pow(2.f, static_cast<float>(std::min(6, attempt))); }

void MaxManager::Awake() { instance = this; }

void MaxManager::OnDestroy() {
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
  // Only the registered manager clears the slot; if another has awoken since, destroying this one
  // must not unregister it.
  if (instance.Get() == this) instance.Reset();
}

template <class... A, class F>
void MaxManager::Subscribe(sdk::SdkEvent<std::string, A...>& event, F handler) {
  const uint64_t id =
      event.Add([self = engine::Ref<MaxManager>(this), handler](const std::string& unit, const A&... args) {
        // The unit id and arguments are copied into the queued call, because the references are
        // only sure to be valid during the notification itself. The Ref is checked on delivery,
        // when the manager may be gone.
        sdk::MainThreadQueue::Instance().Post([self, handler, unit, args...] {
          if (MaxManager* m = self.Get()) handler(*m, unit, args...);
        });
      });
  unsubscribe_.push_back([&event, id] { event.Remove(id); });
}

// ---- Interstitials

void MaxManager::InitializeInterstitialAds() {
  if (!interSubscribed_) {
    interSubscribed_ = true;
    auto& e = Network().interstitial;
    Subscribe(e.loaded,
              [](MaxManager& m, const std::string&, const sdk::AdInfo&) { m.retryAttemptInter = 0; });
    // Each failure schedules one more load after a growing delay, and a successful load sets the
    // count back to 0, so the next failure waits 2 again. The delayed call holds a Ref because the
    // manager may be destroyed meanwhile.
    Subscribe(e.loadFailed, [](MaxManager& m, const std::string&, const sdk::AdError&) {
      ++m.retryAttemptInter;
      m.Invoke(
          [self = engine::Ref<MaxManager>(&m)] {
            if (MaxManager* mm = self.Get()) mm->LoadInterstitial();
          },
          RetryDelay(m.retryAttemptInter));
    });
    Subscribe(e.revenuePaid, [](MaxManager& m, const std::string& unit, const sdk::AdInfo& info) {
      m.OnAdRevenuePaidEvent(unit, info);
    });
    Subscribe(e.hidden, [](MaxManager& m, const std::string&, const sdk::AdInfo&) {
      // Counted before the load, so that LoadInterstitial sees this close and can move to the next
      // unit straight away.
      ++inters_shown;
      m.LoadInterstitial();
    });
    // An ad that could not be displayed is replaced but not counted as served, so failures do not
    // advance the rotation.
    Subscribe(e.displayFailed, [](MaxManager& m, const std::string&, const sdk::AdError&,
                                  const sdk::AdInfo&) { m.LoadInterstitial(); });
  }
  LoadInterstitial();
}

void MaxManager::LoadInterstitial() {
  if (inters.empty()) return;
  // With change_ad_unit 2 and three units, the second close brings the count to 2, and the load
  // that follows resets it and moves on; index 2 wraps to 0. With 0, every load moves to the next
  // unit, retries included.
  if (inters_shown >= change_ad_unit) {
    inters_shown = 0;
    inters_idx = (inters_idx + 1) % static_cast<int>(inters.size());
  }
  // The index is static and the list belongs to the instance, so the remainder keeps it in range
  // if this manager has fewer units than the one before.
  Network().Load(AdFormat::Interstitial, inters[inters_idx % inters.size()]);
}

void MaxManager::ShowInterstitial() {
  if (inters.empty()) return;
  const std::string& unit = inters[inters_idx % inters.size()];
  // A unit that is not ready is skipped silently; nothing is queued to show it later.
  if (Network().IsReady(AdFormat::Interstitial, unit)) Network().Show(AdFormat::Interstitial, unit);
}

// ---- Rewarded videos

void MaxManager::InitializeRewardedAds() {
  if (!rvSubscribed_) {
    rvSubscribed_ = true;
    auto& e = Network().rewarded;
    Subscribe(e.loaded, [](MaxManager& m, const std::string&, const sdk::AdInfo&) { m.retryAttempt = 0; });
    Subscribe(e.loadFailed, [](MaxManager& m, const std::string&, const sdk::AdError& error) {
      engine::Log::Info("OnRewardedAdLoadFailedEvent : {} /// {}", error.codeName, error.message);
      ++m.retryAttempt;
      m.Invoke(
          [self = engine::Ref<MaxManager>(&m)] {
            if (MaxManager* mm = self.Get()) mm->LoadRewardedAd();
          },
          RetryDelay(m.retryAttempt));
    });
    Subscribe(e.revenuePaid, [](MaxManager& m, const std::string& unit, const sdk::AdInfo& info) {
      m.OnAdRevenuePaidEvent(unit, info);
    });
    // Closing is what counts as served, whether or not a reward was paid.
    Subscribe(e.hidden, [](MaxManager& m, const std::string&, const sdk::AdInfo&) {
      ++RVs_shown;
      m.LoadRewardedAd();
    });
    Subscribe(e.displayFailed,
              [](MaxManager& m, const std::string&, const sdk::AdError& error, const sdk::AdInfo&) {
                m.LoadRewardedAd();
                engine::Log::Info("OnRewardedAdFailedToDisplayEvent : {} {}", error.codeName, error.message);
              });
  }
  LoadRewardedAd();
}

// With change_ad_unit 2, the count reaches 3 at the third close, and only then does the next unit
// take over.
void MaxManager::LoadRewardedAd() {
  if (RVs.empty()) return;
  // Strictly greater: a rewarded unit serves one more close than an interstitial unit.
  if (RVs_shown > change_ad_unit) {
    RVs_shown = 0;
    RVs_idx = (RVs_idx + 1) % static_cast<int>(RVs.size());
  }
  Network().Load(AdFormat::Rewarded, RVs[RVs_idx % RVs.size()]);
}

void MaxManager::ShowRv() {
  if (RVs.empty()) return;
  const std::string& unit = RVs[RVs_idx % RVs.size()];
  if (Network().IsReady(AdFormat::Rewarded, unit)) Network().Show(AdFormat::Rewarded, unit);
}

// Static, so it can be asked before any manager exists; no manager or no rewarded units simply
// means not ready.
bool MaxManager::RVReady() {
  MaxManager* m = Instance();
  if (!m || m->RVs.empty()) return false;
  return Network().IsReady(AdFormat::Rewarded, m->RVs[RVs_idx % m->RVs.size()]);
}

// ---- Banner

void MaxManager::InitializeBannerAds() {
  // Subscribed before the banner is created so that a fast load is not missed, and only once:
  // every set-up after a connectivity return would otherwise report each banner impression once
  // more, inflating the revenue sent to both services.
  if (!bannerSubscribed_) {
    bannerSubscribed_ = true;
    auto& e = Network().banner;
    Subscribe(e.loaded, [](MaxManager& m, const std::string& unit, const sdk::AdInfo&) {
      // The same unit can report a load more than once; the check keeps it in the list a single
      // time.
      if (std::find(m.loadedBanner.begin(), m.loadedBanner.end(), unit) == m.loadedBanner.end())
        m.loadedBanner.push_back(unit);
    });
    Subscribe(e.revenuePaid, [](MaxManager& m, const std::string& unit, const sdk::AdInfo& info) {
      m.OnAdRevenuePaidEvent(unit, info);
    });
  }
  CreateBanner();
}

void MaxManager::CreateBanner() {
  if (banners.empty()) return;
  // The network draws every banner at the bottom centre on a transparent strip.
  Network().CreateBanner(banners[banners_idx % banners.size()]);
}

void MaxManager::ShowBanner() {
  if (banners.empty()) return;
  // Counts show requests, not impressions. With change_ad_unit 2, requests 1 and 2 use the same
  // unit; request 3 replaces it and counts as the first of the new unit, which is why the counter
  // restarts at 1 and not 0.
  ++banners_shown;
  if (banners_shown > change_ad_unit) {
    const std::string old = banners[banners_idx % banners.size()];
    Network().DestroyBanner(old);
    // Forgetting the load matters when the rotation comes back to this unit: the wait would
    // otherwise end at once, before the recreated banner has loaded.
    std::erase(loadedBanner, old);
    banners_shown = 1;
    banners_idx = (banners_idx + 1) % static_cast<int>(banners.size());
    CreateBanner();
  }
  // Only one wait may run at a time; an older one could otherwise show the previous unit after the
  // rotation has moved on.
  if (showRoutine_.id) StopCoroutine(showRoutine_);
  showRoutine_ = StartCoroutine(ShowBannerWhenLoaded(banners[banners_idx % banners.size()]));
}

// The unit is taken by value because the coroutine outlives the call, and the list it comes from
// may reallocate while it waits.
engine::Coroutine MaxManager::ShowBannerWhenLoaded(std::string unit) {
  // Checks once a second, so a banner can appear up to about a second after its load is reported.
  // A unit that does not load keeps the routine waiting.
  while (std::find(loadedBanner.begin(), loadedBanner.end(), unit) == loadedBanner.end())
    co_await engine::WaitForSeconds(1);
  Network().ShowBanner(unit);
  // Clears the handle so that the next ShowBanner does not try to stop a finished routine.
  showRoutine_ = {};
}

void MaxManager::CloseBanner() {
  if (banners.empty()) return;
  Network().DestroyBanner(banners[banners_idx % banners.size()]);
}

// ---- Revenue

void MaxManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo) {
  // Straight to the main service: a paid impression is neither held offline nor copied elsewhere.
  sdk::AnalyticsBackend::Instance().LogEvent(
      "ad_impression", {{"ad_platform", MediationText("ad_platform_name", "LocalMediation")},
                        {"ad_source", adInfo.networkName},
                        {"ad_unit_name", adUnitId},
                        {"ad_format", adInfo.adFormat},
                        {"value", nlohmann::json(adInfo.revenue).dump()},
                        {"currency", "USD"}});
  // The attribution service gets the same impression separately. There the revenue stays a number,
  // while the event above carries it as JSON text, for example 0.0125 as "0.0125", with a decimal
  // point in every locale.
  LogAdRevenueToAdjust(adInfo);
}

void MaxManager::LogAdRevenueToAdjust(const sdk::AdInfo& adInfo) {
  sdk::TokenAttribution::Instance().TrackAdRevenue(
      sdk::AdRevenue{.source = MediationText("attribution_source", "local_mediation_sdk"),
                     .revenue = adInfo.revenue,
                     .currency = "USD",
                     .network = adInfo.networkName,
                     .adUnit = adInfo.adUnitId,
                     .placement = adInfo.placement});
}

}  // namespace Tessel
