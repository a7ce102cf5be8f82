/*
 * Connects the game's ad calls to the mediation network. InitAds sets the time marks, reads the
 * remote pacing values and starts the network; the network's start notice, passed through the
 * main-thread queue, runs OnAdsInited, which sets up banner, interstitial and rewarded ads. Show
 * and load calls go on to the MaxManager found by Manager() and are dropped when there is none.
 * Network events come back through Subscribe and drive the cool-down, the reward callback and the
 * analytics. Subscriptions made here leave an undo function in unsubscribe_, which OnDestroy runs.
 */
#include "monetization/AdsProviderMax.h"

#include "analytics/AnalyticController.h"
#include "analytics/AnalyticsProvider.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsSettings.h"
#include "monetization/MaxManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/sdk/ads/AdNetwork.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/core/SdkConfig.h"

namespace Tessel {

namespace {
const bool kRegistered = engine::ComponentType<AdsProviderMax>("AdsProviderMax")
                             .Base<AdsProvider>()
                             .Field("_maxManager", &AdsProviderMax::_maxManager)
                             .Register();

void SendEvent(const char* name) {
  if (AnalyticsProvider* analytics = ServiceProvider::Analytics()) analytics->SendEvent(name);
}
void SendEventToTenjin(const char* name) {
  if (AnalyticsProvider* analytics = ServiceProvider::Analytics()) analytics->SendEventToTenjin(name);
}
}  // namespace

// The manager assigned in _maxManager comes first; the one registered by MaxManager::Awake is the
// fallback. The result is null when neither exists, so callers test it.
MaxManager* AdsProviderMax::Manager() const {
  if (MaxManager* m = _maxManager.Get()) return m;
  return MaxManager::Instance();
}

template <class... A, class F>
void AdsProviderMax::Subscribe(sdk::SdkEvent<std::string, A...>& event, F handler) {
  // The handler gets only the provider: the unit id and ad details are dropped before the hop to
  // the main thread. The queued call may run after the component is gone, so it holds a Ref and
  // checks it just before use.
  const uint64_t id =
      event.Add([self = engine::Ref<AdsProviderMax>(this), handler](const std::string&, const A&...) {
        sdk::MainThreadQueue::Instance().Post([self, handler] {
          if (AdsProviderMax* p = self.Get()) handler(*p);
        });
      });
  // The undo function keeps a reference to the event, so the event must outlive this component;
  // the ones passed in here belong to the AdNetwork singleton.
  unsubscribe_.push_back([&event, id] { event.Remove(id); });
}

void AdsProviderMax::ReadPacing() {
  // A text that is not whole seconds keeps the earlier value: start-up and the other fetch
  // handlers must go on whatever the remote service sends.
  if (auto text = RemoteText("_minInterDelay")) {
    // A new inter_delay takes effect at the next StartCoolDown; a cool-down already running keeps
    // its end time.
    if (auto seconds = ParseDecimalInt(*text))
      inter_delay = *seconds;
    else
      engine::Log::Error("Was not able to parse _minInterDelay \"{}\" as whole seconds; keeping {}", *text,
                         inter_delay);
  }
  if (auto text = RemoteText("_startGameInterDelay")) {
    // The wait counts from startGameTime, not from now, so a configuration that arrives late does
    // not restart it: with a start at 12:00:00 and the text "30", interstitials open at 12:00:30
    // even if the text is read at 12:00:20.
    if (auto seconds = ParseDecimalInt(*text))
      first_interstitial_time = startGameTime + std::chrono::seconds(*seconds);
    else
      engine::Log::Error("Was not able to parse _startGameInterDelay \"{}\" as whole seconds", *text);
  }
}

void AdsProviderMax::InitAds() {
  auto& network = sdk::AdNetwork::Instance();
  // Subscribed before Initialize below, so that a quick start notice is not missed. This event
  // carries no unit id, so Subscribe does not fit it.
  const uint64_t id = network.initialized.Add([self = engine::Ref<AdsProviderMax>(this)] {
    sdk::MainThreadQueue::Instance().Post([self] {
      if (AdsProviderMax* p = self.Get()) p->OnAdsInited();
    });
  });
  unsubscribe_.push_back([&network, id] { network.initialized.Remove(id); });

  startGameTime = Clock();
  // Both limits begin at the present moment, which means no wait. ReadPacing must come after these
  // lines: it adds the remote delay to startGameTime, and its result would otherwise be
  // overwritten.
  first_interstitial_time = startGameTime;
  interstital_time = startGameTime;
  ReadPacing();
  engine::Log::Info("started Inin OnAdsInitialized start");

  const AdsSettings* settings = _settings.Get();
  std::string key = settings ? settings->AppLovinSdkKey() : "";
  // The key in the settings asset wins; the SDK configuration is asked only when the asset is
  // missing or its key is empty.
  if (key.empty()) key = sdk::SdkConfig::Instance().String("mediation", "sdk_key", "");
  network.SetSdkKey(key);
  network.Initialize();
  _isInitialized = true;
  engine::Log::Info("ADs INITED");
}

void AdsProviderMax::InitFromRemoteConfig() {
  AdsProvider::InitFromRemoteConfig();
  ReadPacing();
}

void AdsProviderMax::OnAdsInited() {
  engine::Log::Warning("started Init OnAdsInitialized ");
  // InitBanner and InitInter return early on _noAds, so InitNoAds runs ahead of them. Rewarded
  // videos are set up whatever that flag says.
  InitNoAds();
  engine::Log::Warning("started Init OnAdsInitialized ");
  InitBanner();
  InitInter();
  engine::Log::Info("started Init InitRewardedVideo");
  InitRewardedVideo();
  SubscribeConnectivity();
  _isInitialized = true;
}

void AdsProviderMax::AddAdUnitsId(const std::string& inter, const std::string& rv,
                                  const std::string& banner) {
  MaxManager* m = Manager();
  if (!m) {
    engine::Log::Error(
        "AdsProviderMax: no MaxManager to take the ad units; set _maxManager on the start-up object");
    return;
  }
  // An empty id is a unit the remote configuration did not name; it could never be served.
  auto add = [](std::vector<std::string>& list, const std::string& id, const char* format) {
    if (id.empty())
      engine::Log::Info("AdsProviderMax: empty {} ad-unit id skipped", format);
    else
      list.push_back(id);
  };
  // Ids are appended with no check for duplicates; repeated calls build up the lists that
  // MaxManager rotates through, in call order.
  add(m->banners, banner, "banner");
  add(m->inters, inter, "interstitial");
  add(m->RVs, rv, "rewarded");
}

void AdsProviderMax::SetChangeAdUnit(int n) {
  if (MaxManager* m = Manager()) m->change_ad_unit = n;
}

// ---- Interstitials

void AdsProviderMax::InitInter() {
  if (_noAds) return;
  // A second subscription would report each interstitial twice, so the flag allows one. The set-up
  // call below still runs every time and requests a load.
  if (!interSubscribed_) {
    interSubscribed_ = true;
    auto& e = sdk::AdNetwork::Instance().interstitial;
    Subscribe(e.displayed, [](AdsProviderMax& p) { p.OnInterDisplayed(); });
    Subscribe(e.hidden, [](AdsProviderMax& p) { p.OnAdsClosed(); });
  }
  if (MaxManager* m = Manager()) m->InitializeInterstitialAds();
}

void AdsProviderMax::RequestInterstitialAd() {
  if (MaxManager* m = Manager()) m->LoadInterstitial();
}

// True means that the checks passed and the request went out, not that an ad appeared: MaxManager
// shows one only when the network has it ready.
bool AdsProviderMax::ShowInter() {
  const auto allow = RemoteText("allow_bannerinter");
  if (allow && *allow == "0") return false;
  const TimePoint now = Clock();
  if (now < first_interstitial_time) {
    engine::Log::Info("Interstitial is not ready delay from start game");
    return false;
  }
  // The end of a wait is already open: with a cool-down ending at 12:01:00, a call at 12:00:59 is
  // refused and one at 12:01:00 goes on.
  if (now < interstital_time) {
    engine::Log::Info("Interstitial is not ready");
    return false;
  }
  engine::Log::Info("Interstitial is ready");
  if (_noAds || !_isInitialized) return false;
  SendEvent("interstitial_requested_to_be_shown");
  if (MaxManager* m = Manager()) {
    m->ShowInterstitial();
    m->LoadInterstitial();
  }
  return true;
}

void AdsProviderMax::StartCoolDown() { interstital_time = Clock() + std::chrono::seconds(inter_delay); }

// The cool-down starts when the network reports the ad on screen, not when it was requested, so a
// request that shows nothing costs no waiting time.
void AdsProviderMax::OnInterDisplayed() {
  OnAdsOpened();
  StartCoolDown();
  SendEventToTenjin("Interstitial_shown");
  AnalyticController::SendEventToAdjust(AnalyticController::GetAdjustToken("int_shown"));
  SendEvent("interstitial_shown");
}

// ---- Rewarded videos

void AdsProviderMax::InitRewardedVideo() {
  if (!rvSubscribed_) {
    rvSubscribed_ = true;
    auto& e = sdk::AdNetwork::Instance().rewarded;
    Subscribe(e.rewardReceived, [](AdsProviderMax& p) { p.OnRewardReceived(); });
    Subscribe(e.hidden, [](AdsProviderMax& p) { p.OnAdsClosed(); });
    Subscribe(e.displayed, [](AdsProviderMax& p) { p.OnAdsOpened(); });
    Subscribe(e.clicked,
              [](AdsProviderMax&) { engine::Log::Info("AdsProviderMax: rewarded video clicked"); });
  }
  if (MaxManager* m = Manager()) m->InitializeRewardedAds();
}

void AdsProviderMax::ShowRV(const std::string&, std::function<void(bool)> onClosed,
                            const std::optional<std::string>&, std::optional<int>) {
  // Held for OnRewardReceived; a new call replaces it. The placement and reward arguments are not
  // used here.
  RVCallaback = std::move(onClosed);
  if (MaxManager* m = Manager()) m->ShowRv();
}

void AdsProviderMax::OnRewardReceived() {
  // The callback is moved out and the member cleared before the call, so that a callback which
  // asks for another video can store its own without losing it, and a second reward notice finds
  // nothing to answer.
  if (auto callback = std::move(RVCallaback)) {
    RVCallaback = nullptr;
    callback(true);
  }
  engine::Log::Info("SUBSCRUBED : ON RV HIDE");
  OnAdsClosed();
  StartCoolDown();
  SendEventToTenjin("RV_shown");
  AnalyticController::SendEventToAdjust(AnalyticController::GetAdjustToken("rv_shown"));
  SendEvent("rewarded_video_shown");
}

bool AdsProviderMax::IsRewardedVideoLoaded() const { return MaxManager::RVReady(); }

// ---- Banner

void AdsProviderMax::InitBanner() {
  const AdsSettings* settings = _settings.Get();
  if (_noAds || (settings && settings->BannerDisabled())) return;
  const auto allow = RemoteText("allow_bannerinter");
  if (allow && *allow == "0") return;
  if (MaxManager* m = Manager()) m->InitializeBannerAds();
  // Reached only past the checks above, so the flag is not set when ads are off, the settings
  // disable the banner or the remote switch is "0".
  _bannerRequested = true;
}

void AdsProviderMax::ShowBanner() {
  if (MaxManager* m = Manager()) m->ShowBanner();
}

void AdsProviderMax::HideBanner() {
  if (MaxManager* m = Manager()) m->CloseBanner();
}

void AdsProviderMax::OnDestroy() {
  // The network events live longer than this component, so its handlers are taken off them before
  // the base class cleans up.
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
  AdsProvider::OnDestroy();
}

}  // namespace Tessel
