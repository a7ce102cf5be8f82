/*
 * Adapts AdNetwork to the ad service calls: requests go straight to the network, and its events
 * come back as listener calls through the main thread queue. The constructor subscribes handlers
 * for each format, and each handler holds the shared state block instead of a pointer to the
 * service. Forward queues the notification and looks up the listener only when it is delivered.
 * The block outlives the service for as long as a handler or queued job holds it, and its alive
 * flag then silences them.
 */
#include "platform/sdk/ads/LocalAdService.h"

#include "platform/sdk/ads/AdNetwork.h"
#include "platform/sdk/core/MainThreadQueue.h"

namespace sdk {

LocalAdService::LocalAdService(AdNetwork& network) : network_(network) {
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) Subscribe(f);
  // The local network has no start-up details to report, so the listener gets a default
  // configuration with an empty country code.
  startedSubscription_ = network_.initialized.Add(
      [s = shared_] { Forward(s, [](AdServiceListener& l) { l.OnSdkStarted({}); }); });
}

LocalAdService::~LocalAdService() {
  // Work already posted, and handlers already running, see this and do nothing.
  shared_->alive = false;
  // The network is used here, so it must outlive this service.
  network_.initialized.Remove(startedSubscription_);
  for (auto& [format, id] : subscriptions_) {
    AdFormatEvents& e = network_.Events(format);
    e.loaded.Remove(id), e.loadFailed.Remove(id), e.displayed.Remove(id), e.displayFailed.Remove(id);
    e.clicked.Remove(id), e.hidden.Remove(id), e.revenuePaid.Remove(id), e.rewardReceived.Remove(id);
    e.expanded.Remove(id), e.collapsed.Remove(id);
  }
}

template <class F>
void LocalAdService::Forward(const std::shared_ptr<Shared>& shared, F notify) {
  // Tested twice: here to avoid queuing work for a destroyed service, and again in the job,
  // because the service may be destroyed while the job waits.
  if (!shared->alive) return;
  MainThreadQueue::Instance().Post([shared, notify] {
    if (!shared->alive) return;
    // Read at delivery, so a notification goes to the listener set at that moment, and a null
    // listener drops it.
    if (AdServiceListener* l = shared->listener.load()) notify(*l);
  });
}

// Adds ten handlers per format and records each id with its format, which the destructor uses to
// find the right event set.
void LocalAdService::Subscribe(AdFormat f) {
  AdFormatEvents& e = network_.Events(f);
  // Each event keeps its own id; one record per handler is enough to remove them all.
  auto keep = [&](uint64_t id) { subscriptions_.emplace_back(f, id); };
  keep(e.loaded.Add([s = shared_, f](const std::string& u, const AdInfo& i) {
    // The inner lambda copies the unit and info by value: the handler's reference parameters may
    // be gone by the time the queue runs the job.
    Forward(s, [=](AdServiceListener& l) { l.OnAdLoaded(f, u, i); });
  }));
  keep(e.loadFailed.Add([s = shared_, f](const std::string& u, const AdError& err) {
    Forward(s, [=](AdServiceListener& l) { l.OnAdLoadFailed(f, u, err); });
  }));
  keep(e.displayed.Add([s = shared_, f](const std::string&, const AdInfo& i) {
    Forward(s, [=](AdServiceListener& l) { l.OnAdDisplayed(f, i); });
  }));
  keep(e.displayFailed.Add([s = shared_, f](const std::string&, const AdError& err, const AdInfo& i) {
    // The event carries the error before the info; the listener takes them the other way round.
    Forward(s, [=](AdServiceListener& l) { l.OnAdDisplayFailed(f, i, err); });
  }));
  keep(e.clicked.Add([s = shared_, f](const std::string&, const AdInfo& i) {
    Forward(s, [=](AdServiceListener& l) { l.OnAdClicked(f, i); });
  }));
  keep(e.hidden.Add([s = shared_, f](const std::string&, const AdInfo& i) {
    Forward(s, [=](AdServiceListener& l) { l.OnAdHidden(f, i); });
  }));
  keep(e.revenuePaid.Add([s = shared_, f](const std::string&, const AdInfo& i) {
    Forward(s, [=](AdServiceListener& l) { l.OnAdRevenuePaid(f, i); });
  }));
  // The listener call has no format parameter, so f is not captured here or in the two banner
  // handlers below.
  keep(e.rewardReceived.Add([s = shared_](const std::string&, const AdReward& r, const AdInfo& i) {
    Forward(s, [=](AdServiceListener& l) { l.OnRewardReceived(r, i); });
  }));
  keep(e.expanded.Add([s = shared_](const std::string&, const AdInfo& i) {
    Forward(s, [=](AdServiceListener& l) { l.OnBannerExpanded(i); });
  }));
  keep(e.collapsed.Add([s = shared_](const std::string&, const AdInfo& i) {
    Forward(s, [=](AdServiceListener& l) { l.OnBannerCollapsed(i); });
  }));
}

void LocalAdService::SetSdkKey(const std::string& key) { network_.SetSdkKey(key); }
void LocalAdService::Start() { network_.Initialize(); }
void LocalAdService::Load(AdFormat format, const std::string& unit) { network_.Load(format, unit); }
bool LocalAdService::IsReady(AdFormat format, const std::string& unit) const {
  return network_.IsReady(format, unit);
}
// No placement is passed on, so ads shown through this service report an empty one.
void LocalAdService::Show(AdFormat format, const std::string& unit) { network_.Show(format, unit); }
// The local network draws its banner at the bottom edge only.
void LocalAdService::CreateBanner(const std::string& unit, BannerPosition) { network_.CreateBanner(unit); }
void LocalAdService::ShowBanner(const std::string& unit) { network_.ShowBanner(unit); }
void LocalAdService::DestroyBanner(const std::string& unit) { network_.DestroyBanner(unit); }

}  // namespace sdk
