#include "analytics/AnalyticController.h"

#include <algorithm>
#include <tuple>

#include "analytics/AnalyticsProvider.h"
#include "framework/ServiceProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/sdk/ads/AdNetwork.h"
#include "platform/sdk/analytics/DesignEvents.h"
#include "platform/sdk/attribution/TokenAttribution.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/core/SdkConfig.h"

namespace {
const bool kRegistered = engine::ComponentType<AnalyticController>("AnalyticController").Register();
}  // namespace

void AnalyticController::Start() {
  if (Instance() == this) SubscribeAdEvents();
}

void AnalyticController::OnSingletonDestroy() {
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
  if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) return "";
  const nlohmann::json tokens =
      sdk::SdkConfig::Instance().Section("token_attribution").value("event_tokens", nlohmann::json::object());
  if (!tokens.is_object()) return "";
  auto it = tokens.find(key);
  return it != tokens.end() && it->is_string() ? it->get<std::string>() : "";
}

void AnalyticController::SendEventToAdjust(const std::string& eventToken) {
  if (eventToken.empty()) return;
  sdk::TokenEvent event;
  event.token = eventToken;
  sdk::TokenAttribution::Instance().TrackEvent(event);
}

void AnalyticController::SubscribeAdEvents() {
  if (!unsubscribeAds_.empty()) return;
  auto& network = sdk::AdNetwork::Instance();
  // One design-event ad event per notification, sent from the main thread.
  auto watch = [this](auto& event, const char* action, const char* type) {
    const uint64_t id = event.Add([action, type](const std::string&, const auto&... args) {
      const sdk::AdInfo& info = std::get<sizeof...(args) - 1>(std::tie(args...));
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
  engine::Log::Info("AnalyticController: LogEvent {} {}", eventName,
                    param.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  if (Tessel::AnalyticsProvider* analytics = Tessel::ServiceProvider::Analytics())
    analytics->SendEvent(eventName, param);
  auto& design = sdk::DesignEvents::Instance();
  design.Design(
      eventName, 1.0,
      nlohmann::json::parse(param.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
  // One further design event per parameter: "name:key:value".
  for (auto it = param.begin(); it != param.end(); ++it)
    design.Design(eventName + ":" + it.key() + ":" + Tessel::AnalyticsProvider::ValueText(*it));
}

void AnalyticController::OnLevelComplete(int level, GameMode mode) {
  if (mode == GameMode::Normal && level <= 149) LogEvent("reached_level_" + std::to_string(level + 1));
  Parameters param = Parameters::object();
  param["Level_id"] = level;
  param["game_mode"] = GameModeName(mode);
  LogEvent("level_victory", param);
}
