/*
 * Simulates an ad service in process: ad units move through loading, ready and shown states kept
 * in a map, and each outcome is raised as an event from a job handed to Worker. A load has two
 * steps, the request and a delayed completion matched to it by a generation number. A full-screen
 * ad occupies a single slot that Show fills, Advance times and Hide empties. mutex_ guards the
 * units, that slot and the visible banner, and events are raised only after it is released, so a
 * handler may call back into the network.
 */
#include "platform/sdk/ads/AdNetwork.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/Worker.h"

namespace sdk {
namespace {

constexpr const char* kService = "ads";

double Setting(const char* key, double fallback) {
  return SdkConfig::Instance().Number(kService, key, fallback);
}

// These lower-case names are the keys inside "revenue_usd" and the prefix of the network
// placement; AdFormatName gives the separate labels used in ad info and the log.
const char* FormatKey(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::Banner:
      return "banner";
  }
  return "interstitial";
}

}  // namespace

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::Banner:
      return "BANNER";
  }
  return "INTER";
}

AdNetwork& AdNetwork::Instance() {
  static AdNetwork network;
  return network;
}

// The reference is to a member, so it lives as long as the network; Show, Hide and Click capture
// it in the jobs they post.
AdFormatEvents& AdNetwork::Events(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return interstitial;
    case AdFormat::Rewarded:
      return rewarded;
    case AdFormat::Banner:
      return banner;
  }
  return interstitial;
}

void AdNetwork::Initialize() {
  CallLog::Append(kService, "Initialize", "", {{"sdk_key_set", hasKey_}});
  Worker::Instance().RunAfter(Setting("init_latency_seconds", 0.3), [this] {
    {
      std::lock_guard lock(mutex_);
      initialized_ = true;
    }
    // The flag is set first, so a handler that asks IsInitialized gets true, and the lock is gone
    // by then because that call takes the same non-recursive mutex.
    initialized.Raise();
  });
}

bool AdNetwork::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

// Must not take mutex_: Advance calls this while holding it.
AdInfo AdNetwork::InfoFor(AdFormat format, const std::string& unit, const std::string& placement) const {
  auto revenue = SdkConfig::Instance().Section(kService).value("revenue_usd", nlohmann::json::object());
  // Indexed by the numeric value of AdFormat, so the order here must follow the enum: 0.012
  // interstitial, 0.025 rewarded, 0.0008 banner. A default is used when "revenue_usd" is not an
  // object or lacks the format's key.
  const double defaults[] = {0.012, 0.025, 0.0008};
  const double usd = revenue.is_object()
                         ? revenue.value(FormatKey(format), defaults[static_cast<int>(format)])
                         : defaults[static_cast<int>(format)];
  // The network placement joins the format key and the first four characters of the unit: a
  // rewarded unit "abcdef" gives "rewarded_abcd". A shorter id is used whole, since substr clips
  // the count.
  return AdInfo{.adUnitId = unit,
                .adFormat = AdFormatName(format),
                .networkName = SdkConfig::Instance().String(kService, "network_name", "LocalAds"),
                .placement = placement,
                .networkPlacement = std::string(FormatKey(format)) + "_" + unit.substr(0, 4),
                .revenue = usd};
}

void AdNetwork::Load(AdFormat format, const std::string& unit) {
  uint64_t generation;
  {
    std::lock_guard lock(mutex_);
    // Seeding waits for the first load, so the configured seed is read then; Reset clears the flag
    // and the next load starts the same sequence again.
    if (!seeded_) {
      random_.seed(static_cast<unsigned>(Setting("seed", 1)));
      seeded_ = true;
    }
    // An existing unit is left in place with its generation, so order_ receives each id once.
    // Reloading a ready unit puts it back to Loading, and IsReady is false until the new load
    // finishes.
    auto [it, isNew] = units_.try_emplace(unit, Unit{.format = format});
    if (isNew) order_.push_back(unit);
    it->second.format = format;
    it->second.status = UnitStatus::Loading;
    // Two quick loads of a new unit get generations 1 and 2. The completion carrying 1 then finds
    // 2 in the map and returns, so only the later load reports a result.
    generation = ++it->second.generation;
  }
  CallLog::Append(kService, "Load", unit, {{"format", AdFormatName(format)}});
  Worker::Instance().RunAfter(Setting("load_latency_seconds", 0.5),
                              [this, format, unit, generation] { FinishLoad(format, unit, generation); });
}

void AdNetwork::FinishLoad(AdFormat format, const std::string& unit, uint64_t generation) {
  bool filled;
  {
    std::lock_guard lock(mutex_);
    auto it = units_.find(unit);
    if (it == units_.end() || it->second.generation != generation) return;
    const double rate = std::clamp(Setting("fill_rate", 1.0), 0.0, 1.0);
    // A rate of 1 skips the draw and leaves random_ where it was. Draws lie in [0, 1), so a rate
    // of 0 never fills and 0.25 fills about one load in four.
    filled = rate >= 1.0 || std::uniform_real_distribution<double>(0, 1)(random_) < rate;
    it->second.status = filled ? UnitStatus::Ready : UnitStatus::Failed;
  }
  if (filled) {
    Events(format).loaded.Raise(unit, InfoFor(format, unit, ""));
    return;
  }
  auto& config = SdkConfig::Instance();
  Events(format).loadFailed.Raise(unit,
                                  AdError{.code = static_cast<int>(Setting("failure_code", 204)),
                                          .codeName = config.String(kService, "failure_name", "NoFill"),
                                          .message = config.String(kService, "failure_message", "No fill")});
}

bool AdNetwork::IsReady(AdFormat format, const std::string& unit) const {
  std::lock_guard lock(mutex_);
  auto it = units_.find(unit);
  // The format has to match as well: a unit loaded as rewarded is not ready as an interstitial.
  return it != units_.end() && it->second.format == format && it->second.status == UnitStatus::Ready;
}

// Decides the outcome in one locked step, then posts a single job that raises either displayFailed
// alone or displayed followed by revenuePaid. A refused show leaves the ad already on screen
// untouched.
void AdNetwork::Show(AdFormat format, const std::string& unit, const std::string& placement) {
  CallLog::Append(kService, "Show", unit, {{"format", AdFormatName(format)}, {"placement", placement}});
  const AdInfo info = InfoFor(format, unit, placement);
  std::optional<AdError> error;
  {
    std::lock_guard lock(mutex_);
    auto it = units_.find(unit);
    // An ad on screen is reported first, even when the requested unit is not ready either. The
    // end() test must stay ahead of the branches that dereference the iterator.
    if (current_)
      error = AdError{-23, "AdAlreadyShowing", "Another ad is on screen"};
    else if (it == units_.end() || it->second.format != format || it->second.status != UnitStatus::Ready)
      error = AdError{-24, "AdNotReady", "No ad loaded for this unit"};
    else if (SdkConfig::Instance().Bool(kService, "display_fails", false)) {
      error = AdError{-4205, "DisplayFailed", "The ad could not be displayed"};
      // A failed display uses up the loaded ad too, so the unit needs another Load.
      it->second.status = UnitStatus::Idle;
    } else {
      it->second.status = UnitStatus::Idle;  // an ad is shown once; the game loads the next one
      // The length is fixed here, so a setting changed later does not affect the ad already
      // running.
      current_ = Showing{.format = format,
                         .unit = unit,
                         .placement = placement,
                         .lengthSeconds = format == AdFormat::Rewarded
                                              ? Setting("rewarded_seconds", 5)
                                              : Setting("interstitial_close_after_seconds", 3)};
    }
  }
  auto& events = Events(format);
  Worker::Instance().RunAfter(0, [&events, unit, info, error] {
    if (error) return events.displayFailed.Raise(unit, *error, info);
    events.displayed.Raise(unit, info);
    events.revenuePaid.Raise(unit, info);
  });
}

std::optional<AdNetwork::Showing> AdNetwork::Current() const {
  std::lock_guard lock(mutex_);
  return current_;
}

bool AdNetwork::CanClose() const {
  std::lock_guard lock(mutex_);
  if (!current_) return false;
  // A rewarded video may be closed at any time, at the cost of its reward. An interstitial waits
  // for its countdown: with a length of 3 it is refused at 2.9 seconds and allowed at 3.0.
  return current_->format == AdFormat::Rewarded || current_->elapsedSeconds >= current_->lengthSeconds;
}

// A configured value wins over the default. Without a current engine the default is "watch"; a
// value Advance does not recognise closes nothing by itself, just like "player".
std::string AdNetwork::Viewer() const {
  std::string viewer = SdkConfig::Instance().String(kService, "viewer");
  if (viewer.empty()) {
    auto* e = engine::Engine::TryCurrent();
    viewer = e && !e->Options().headless ? "player" : "watch";
  }
  return viewer;
}

void AdNetwork::Advance(double realSeconds) {
  std::optional<std::pair<std::string, AdInfo>> reward;
  bool closeNow = false;
  {
    std::lock_guard lock(mutex_);
    if (!current_) return;
    current_->elapsedSeconds += realSeconds;
    const bool done = current_->elapsedSeconds >= current_->lengthSeconds;
    // Advance goes on running after the countdown ends, so rewardPaid keeps the payment to one. A
    // 5 second video stepped from 4.9 by 0.2 reaches 5.1 and pays on that call; later calls skip
    // this.
    if (current_->format == AdFormat::Rewarded && done && !current_->rewardPaid) {
      current_->rewardPaid = true;
      reward.emplace(current_->unit, InfoFor(AdFormat::Rewarded, current_->unit, current_->placement));
    }
  }
  if (reward) {
    CallLog::Append(kService, "RewardReceived", reward->first);
    Worker::Instance().RunAfter(
        0, [this, reward] { rewarded.rewardReceived.Raise(reward->first, AdReward{}, reward->second); });
  }
  const std::string viewer = Viewer();
  if (viewer == "close_early") closeNow = true;
  if (viewer == "watch") {
    std::lock_guard lock(mutex_);
    // The lock was released in between, so the slot is checked again: the ad may have been closed
    // meanwhile. The reward was posted above, ahead of the hidden event that Hide posts.
    closeNow = current_ && current_->elapsedSeconds >= current_->lengthSeconds;
  }
  if (closeNow) Hide(false);
}

void AdNetwork::Close() {
  if (CanClose()) Hide(true);
}

// Swapping the slot out under the lock lets only one of several simultaneous callers take the ad,
// so hidden is raised once per ad; the others find nothing and return.
void AdNetwork::Hide(bool byPlayer) {
  std::optional<Showing> was;
  {
    std::lock_guard lock(mutex_);
    was.swap(current_);
  }
  if (!was) return;
  CallLog::Append(
      kService, "Hidden", was->unit,
      {{"format", AdFormatName(was->format)}, {"by_player", byPlayer}, {"reward_paid", was->rewardPaid}});
  auto& events = Events(was->format);
  const AdInfo info = InfoFor(was->format, was->unit, was->placement);
  Worker::Instance().RunAfter(0, [&events, unit = was->unit, info] { events.hidden.Raise(unit, info); });
}

// Works on a copy of the current ad and changes nothing in it: the countdown continues and the ad
// stays up.
void AdNetwork::Click() {
  auto showing = Current();
  if (!showing) return;
  CallLog::Append(kService, "Clicked", showing->unit);
  auto& events = Events(showing->format);
  const AdInfo info = InfoFor(showing->format, showing->unit, showing->placement);
  Worker::Instance().RunAfter(0, [&events, unit = showing->unit, info] { events.clicked.Raise(unit, info); });
}

void AdNetwork::CreateBanner(const std::string& unit) { Load(AdFormat::Banner, unit); }

void AdNetwork::ShowBanner(const std::string& unit) {
  {
    std::lock_guard lock(mutex_);
    auto it = units_.find(unit);
    // A banner that is idle, loading or failed is ignored without an event; a hidden one comes
    // back without a new load. Each accepted call reports revenue.
    if (it == units_.end() || it->second.format != AdFormat::Banner ||
        (it->second.status != UnitStatus::Ready && it->second.status != UnitStatus::Hidden &&
         it->second.status != UnitStatus::Shown))
      return;
    it->second.status = UnitStatus::Shown;
    visibleBanner_ = unit;
  }
  CallLog::Append(kService, "ShowBanner", unit);
  const AdInfo info = InfoFor(AdFormat::Banner, unit, "");
  Worker::Instance().RunAfter(0, [this, unit, info] { banner.revenuePaid.Raise(unit, info); });
}

void AdNetwork::HideBanner(const std::string& unit) {
  std::lock_guard lock(mutex_);
  auto it = units_.find(unit);
  if (it != units_.end() && it->second.status == UnitStatus::Shown) it->second.status = UnitStatus::Hidden;
  if (visibleBanner_ == unit) visibleBanner_.reset();
}

void AdNetwork::DestroyBanner(const std::string& unit) {
  {
    std::lock_guard lock(mutex_);
    if (visibleBanner_ == unit) visibleBanner_.reset();
    // units_ and order_ must hold the same ids, because Units looks up each ordered id with at(),
    // which throws on a missing one.
    if (units_.erase(unit)) std::erase(order_, unit);
  }
  CallLog::Append(kService, "DestroyBanner", unit);
}

std::optional<std::string> AdNetwork::VisibleBanner() const {
  std::lock_guard lock(mutex_);
  return visibleBanner_;
}

std::vector<AdNetwork::UnitState> AdNetwork::Units() const {
  // Indexed by UnitStatus, so the order must follow that enum; Failed, value 3, reads "no fill".
  static const char* names[] = {"idle", "loading", "ready", "no fill", "shown", "hidden"};
  std::lock_guard lock(mutex_);
  std::vector<UnitState> out;
  for (const auto& id : order_) {
    const Unit& u = units_.at(id);
    std::string state = names[static_cast<int>(u.status)];
    // Show has already set this unit to Idle, so without the override the ad on screen would be
    // listed as "idle".
    if (current_ && current_->unit == id) state = "on screen";
    out.push_back({id, u.format, state});
  }
  return out;
}

// The flag set by SetSdkKey survives, so a later Initialize still logs whether a key was given.
void AdNetwork::Reset() {
  std::lock_guard lock(mutex_);
  units_.clear();
  order_.clear();
  current_.reset();
  visibleBanner_.reset();
  seeded_ = false;
  initialized_ = false;
  debuggerOpen_ = false;
  initialized.Clear();
  for (auto* e : {&interstitial, &rewarded, &banner}) e->Clear();
}

}  // namespace sdk
