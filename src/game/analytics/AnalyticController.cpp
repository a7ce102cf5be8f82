/*
 * Fans each logged event out to the analytics provider, when one exists, and to the design-event
 * service, and decides when campaign milestones are due. Coin and skin notifications on the event
 * bus and wins in the normal mode lead to CheckRequireEvent, which compares the milestone list
 * with the profile; a milestone that is due comes back through LogEvent by name. Ad notifications
 * take a separate path through the main-thread queue.
 */
#include "analytics/AnalyticController.h"

#include <algorithm>
#include <tuple>

#include "analytics/AnalyticProfile.h"
#include "analytics/AnalyticsProvider.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/ServiceProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/sdk/ads/AdNetwork.h"
#include "platform/sdk/analytics/DesignEvents.h"
#include "platform/sdk/attribution/TokenAttribution.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/core/SdkConfig.h"

namespace {
const bool kRegistered = engine::ComponentType<AnalyticController>("AnalyticController")
                             .Field("uaEventRequireDatas", &AnalyticController::uaEventRequireDatas)
                             .Register();

// A function-local static is initialised on first use, so another file's static initialiser can
// register the profile whatever the initialisation order. The pointer is not owned here.
AnalyticProfile*& ProfileSlot() {
  static AnalyticProfile* profile = nullptr;
  return profile;
}

constexpr const char* kCoinChange = "ON_COIN_CHANGE";
constexpr const char* kUnlockSkin = "ON_UNLOCK_SKIN";

AnalyticController::Parameters LevelParameters(int level, GameMode mode) {
  AnalyticController::Parameters param = AnalyticController::Parameters::object();
  param["Level_id"] = level;
  param["game_mode"] = GameModeName(mode);
  return param;
}

// Milestones from start to end (inclusive) in steps of step; a step below 1 adds nothing.
template <class Fill>
void AddSeries(std::vector<AnalyticRequireData>& list, int start, int end, int step, Fill fill) {
  // A step of 0 would append for ever, and a negative one would run away from end.
  if (step < 1) return;
  // The wide counter keeps n += step from overflowing when end is close to the largest int; the
  // cast back is exact because n <= end. With start 5, end 18 and step 5 the values are 5, 10 and
  // 15.
  for (long long n = start; n <= end; n += step) {
    AnalyticRequireData data;
    fill(data, static_cast<int>(n));
    list.push_back(std::move(data));
  }
}
}  // namespace

void AnalyticController::SetProfile(AnalyticProfile* profile) { ProfileSlot() = profile; }
AnalyticProfile* AnalyticController::Profile() { return ProfileSlot(); }

void AnalyticController::OnSingletonAwake() {
  EventSystemServiceStatic::AddListener(this, kCoinChange, &AnalyticController::OnProfileChange);
  EventSystemServiceStatic::AddListener(this, kUnlockSkin, &AnalyticController::OnProfileChange);
}

// A duplicate that lost to the first instance must not subscribe, or each ad notification would be
// reported twice.
void AnalyticController::Start() {
  if (Instance() == this) SubscribeAdEvents();
}

// Mirrors OnSingletonAwake and SubscribeAdEvents: the bus listeners are bound to this object, so
// they have to be gone before it is.
void AnalyticController::OnSingletonDestroy() {
  EventSystemServiceStatic::RemoveListener(this, kCoinChange, &AnalyticController::OnProfileChange);
  EventSystemServiceStatic::RemoveListener(this, kUnlockSkin, &AnalyticController::OnProfileChange);
  for (auto& undo : unsubscribeAds_) undo();
  unsubscribeAds_.clear();
}

std::string AnalyticController::GetAdjustToken(const std::string& key) {
  static const char* const kKeys[] = {"int_shown",
                                      "rv_shown",
                                      "BC_upgrade_deco_RV",
                                      "DE_boost_RV",
                                      "Desc_RV",
                                      "Get_skin_RV",
                                      "Hint_RV_gameplay_screen",
                                      "Hint_RV_lose_screen",
                                      "skip_level_RV",
                                      "BC_collect_X2coins_RV",
                                      "Unlock_skin_RV",
                                      "reward_master",
                                      "fast_track_coin_booster"};
  // Being configured is not enough: a token stored under a key outside this table is not returned.
  if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) return "";
  const nlohmann::json tokens =
      sdk::SdkConfig::Instance().Section("token_attribution").value("event_tokens", nlohmann::json::object());
  if (!tokens.is_object()) return "";
  auto it = tokens.find(key);
  return it != tokens.end() && it->is_string() ? it->get<std::string>() : "";
}

void AnalyticController::SendEventToAdjust(const std::string& eventToken) {
  sdk::TokenEvent event;
  event.token = eventToken;
  sdk::TokenAttribution::Instance().TrackEvent(event);
}

void AnalyticController::SubscribeAdEvents() {
  // The list of undo steps doubles as the subscribed flag; OnSingletonDestroy empties it.
  if (!unsubscribeAds_.empty()) return;
  auto& network = sdk::AdNetwork::Instance();
  // One design-event ad event per notification, sent from the main thread.
  auto watch = [this](auto& event, const char* action, const char* type) {
    // Notifications may differ in their arguments after the leading string, but the ad info comes
    // last. The index sizeof...(args) - 1 picks it: one argument gives 0, two give 1.
    const uint64_t id = event.Add([action, type](const std::string&, const auto&... args) {
      const sdk::AdInfo& info = std::get<sizeof...(args) - 1>(std::tie(args...));
      // info is a reference into the notification's arguments, so the names are copied into the
      // task, which may run after the notification has returned. action and type are string
      // literals and can be kept as pointers.
      sdk::MainThreadQueue::Instance().Post(
          [action, type, network = info.networkName, placement = info.networkPlacement] {
            sdk::DesignEvents::Instance().Ad(action, type, network, placement);
          });
    });
    unsubscribeAds_.push_back([&event, id] { event.Remove(id); });
  };
  watch(network.banner.loaded, "loaded", "banner");
  watch(network.banner.clicked, "clicked", "banner");
  watch(network.interstitial.loaded, "loaded", "interstitial");
  watch(network.interstitial.displayFailed, "failed to show", "interstitial");
  watch(network.interstitial.displayed, "shown", "interstitial");
  watch(network.interstitial.clicked, "clicked", "interstitial");
  watch(network.rewarded.loaded, "loaded", "rewarded video");
  watch(network.rewarded.displayFailed, "failed to show", "rewarded video");
  watch(network.rewarded.displayed, "shown", "rewarded video");
  watch(network.rewarded.clicked, "clicked", "rewarded video");
  watch(network.rewarded.rewardReceived, "reward received", "rewarded video");
}

void AnalyticController::LogEvent(const std::string& eventName) {
  engine::Log::Info("AnalyticController: LogEvent {}", eventName);
  if (Tessel::AnalyticsProvider* analytics = Tessel::ServiceProvider::Analytics())
    analytics->SendEvent(eventName);
  sdk::DesignEvents::Instance().Design(eventName);
}

void AnalyticController::LogEvent(const std::string& eventName, const std::string& key,
                                  const Parameters& value) {
  Parameters param = Parameters::object();
  param[key] = value;
  LogEvent(eventName, param);
}

void AnalyticController::LogEvent(const std::string& eventName, const Parameters& param) {
  // The replace handler substitutes invalid UTF-8, where the default dump would throw and the
  // event would be lost.
  engine::Log::Info("AnalyticController: LogEvent {} {}", eventName,
                    param.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  if (Tessel::AnalyticsProvider* analytics = Tessel::ServiceProvider::Analytics())
    analytics->SendEvent(eventName, param);
  auto& design = sdk::DesignEvents::Instance();
  // Dumping and parsing turns the ordered JSON into the plain JSON type handed to the design
  // service. For level_started with Level_id 3, the loop below then adds the event
  // level_started:Level_id:3.
  design.Design(
      eventName, 1.0,
      nlohmann::json::parse(param.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
  // One further design event per parameter: "name:key:value".
  for (auto it = param.begin(); it != param.end(); ++it)
    design.Design(eventName + ":" + it.key() + ":" + Tessel::AnalyticsProvider::ValueText(*it));
}

void AnalyticController::OnLevelStarted(int level, GameMode mode) {
  LogEvent("level_started", LevelParameters(level, mode));
}

void AnalyticController::OnLevelComplete(int level, GameMode mode) {
  if (mode == GameMode::Normal && level <= 149) LogEvent("reached_level_" + std::to_string(level + 1));
  LogEvent("level_victory", LevelParameters(level, mode));
  if (mode == GameMode::Normal) CheckRequireEvent();
}

// The comparison is with the last logged level, so calls with 7, 7 and 8 log Reach_level_7 once
// and Reach_level_8 once. Without a profile it is skipped and each call in range logs.
void AnalyticController::LogReachLevel(int currentLevel) {
  if (currentLevel < 2 || currentLevel >= 100) return;
  AnalyticProfile* profile = Profile();
  if (profile && profile->LastLogReachLevel() == currentLevel) return;
  LogEvent("Reach_level_" + std::to_string(currentLevel));
  if (profile) profile->SetLastLogReachLevel(currentLevel);
}

void AnalyticController::OnOpenRemoveAdsDialog(int level) {
  LogEvent("open_remove_ads_dialog", "current_level", level);
}

void AnalyticController::OnPurchaseRemoveAdsSucceeded(int level) {
  LogEvent("purchase_remove_ads_succeeded", "current_level", level);
}

void AnalyticController::CheckRequireEvent() {
  AnalyticProfile* profile = Profile();
  if (!profile) return;
  // One entry is left out of the count: 3 entries give 2 skins. The clamp turns a missing list, 0
  // entries, into 0 instead of -1.
  const int skins = std::max(0, profile->UnlockedSkinEntries() - 1);
  const int level = profile->CurrentLevel();
  // A copy: logging a milestone may run bus listeners that edit the list.
  const std::vector<AnalyticRequireData> milestones = uaEventRequireDatas;
  // With current level 4, a milestone with reachLevel 5 is met. Reached knows nothing of earlier
  // sends; AnalyticRequireData::LogEvent drops the milestones the profile has already tracked, so
  // the check can be repeated.
  for (AnalyticRequireData data : milestones)
    if (data.Reached(level + 1, skins, profile->TotalCoinEarned())) data.LogEvent();
}

void AnalyticController::LogResourceEvent(sdk::ResourceFlow flow, const std::string& currency, double amount,
                                          const std::string& itemType, const std::string& itemId) {
  sdk::DesignEvents::Instance().Resource(flow, currency, amount, itemType, itemId);
}

void AnalyticController::FindEvent(const std::string& name) const {
  for (size_t i = 0; i < uaEventRequireDatas.size(); ++i)
    if (uaEventRequireDatas[i].eventName == name) engine::Log::Info("{}", i);
}

// The member pointer chooses which threshold to compare, so the three helpers below share this
// loop. Searching for 0 lists the milestones that leave that threshold at its default.
void AnalyticController::LogThresholdMatches(int AnalyticRequireData::*threshold, int value) const {
  for (size_t i = 0; i < uaEventRequireDatas.size(); ++i)
    if (uaEventRequireDatas[i].*threshold == value)
      engine::Log::Info("{}: {}", i, uaEventRequireDatas[i].eventName);
}

void AnalyticController::FindEventCoint(int coin) const {
  LogThresholdMatches(&AnalyticRequireData::collectCoins, coin);
}
void AnalyticController::FindEventSkin(int skin) const {
  LogThresholdMatches(&AnalyticRequireData::unlockSkins, skin);
}
void AnalyticController::FindEventReachLevel(int level) const {
  LogThresholdMatches(&AnalyticRequireData::reachLevel, level);
}

void AnalyticController::FindDup() {
  auto& list = uaEventRequireDatas;
  for (size_t first = 0; first < list.size(); ++first) {
    // later advances in the branches, since erase moves the next milestone into the freed index,
    // which has to be looked at too. When several duplicates carry a token, the last one wins: A
    // then B leaves B.
    for (size_t later = first + 1; later < list.size();) {
      if (list[later].eventName != list[first].eventName) {
        ++later;
        continue;
      }
      engine::Log::Info("Found dup {}", list[first].eventName);
      if (list[later].adjustToken.find_first_not_of(" \t\r\n") != std::string::npos) {
        engine::Log::Info("Found dup {}, add adjust token {}", list[first].eventName,
                          list[later].adjustToken);
        list[first].adjustToken = list[later].adjustToken;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(later));
      } else {
        ++later;
      }
    }
  }
}

// Called with 100, 300 and 100, it appends collect_100_coins, collect_200_coins and
// collect_300_coins. Their level and skin thresholds stay 0, so coins decide.
void AnalyticController::AddCollectCoinEvent(int start, int end, int step) {
  AddSeries(uaEventRequireDatas, start, end, step, [](AnalyticRequireData& d, int n) {
    d.eventName = "collect_" + std::to_string(n) + "_coins";
    d.collectCoins = n;
  });
}

void AnalyticController::AddReachLevelEvent(int start, int end, int step) {
  AddSeries(uaEventRequireDatas, start, end, step, [](AnalyticRequireData& d, int n) {
    d.eventName = "reach_level_" + std::to_string(n);
    d.reachLevel = n;
  });
}
