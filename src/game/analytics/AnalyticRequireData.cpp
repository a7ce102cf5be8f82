/*
 * Sends a milestone to its destinations once and converts milestones to and from JSON. LogEvent
 * first asks the profile whether the name was tracked, then passes the milestone to token
 * attribution, name attribution and the catalogue, and records the name last. Without a profile
 * nothing is remembered and each call sends.
 */
#include "analytics/AnalyticRequireData.h"

#include <algorithm>
#include <cctype>

#include "analytics/AnalyticController.h"
#include "analytics/AnalyticProfile.h"
#include "analytics/AnalyticsProvider.h"
#include "framework/ServiceProvider.h"
#include "platform/engine/Log.h"

namespace {
// An empty string counts as blank, as all_of is true for an empty range. The unsigned char
// parameter matters because isspace is undefined for most negative values.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

void AnalyticRequireData::CheckAndLogEvent(int level, int unlockSkinCount, int collectCoin) {
  if (Reached(level, unlockSkinCount, collectCoin)) LogEvent();
}

void AnalyticRequireData::LogEvent() {
  AnalyticProfile* profile = AnalyticController::Profile();
  if (profile && profile->IsEventTracked(eventName)) return;
  engine::Log::Info("<color=red> Logged UA event : {}</color>", eventName);
  if (!IsBlank(adjustToken)) {
    AnalyticController::SendEventToAdjust(adjustToken);
    engine::Log::Error("Log adjust token name {}, token {}", eventName, adjustToken);
  }
  if (Tessel::AnalyticsProvider* analytics = Tessel::ServiceProvider::Analytics())
    analytics->SendEventToTenjin(IsBlank(tenjinEventName) ? eventName : tenjinEventName);
  if (AnalyticController* catalogue = AnalyticController::Instance()) catalogue->LogEvent(eventName);
  if (profile) profile->SaveTrackedEventName(eventName);
}

void to_json(nlohmann::json& j, const AnalyticRequireData& d) {
  j = {{"eventName", d.eventName},      {"tenjinEventName", d.tenjinEventName},
       {"adjustToken", d.adjustToken},  {"adjustTokenIos", d.adjustTokenIos},
       {"reachLevel", d.reachLevel},    {"unlockSkins", d.unlockSkins},
       {"collectCoins", d.collectCoins}};
}

// The keys have to match those of to_json. A missing member overwrites whatever d held with the
// default.
void from_json(const nlohmann::json& j, AnalyticRequireData& d) {
  d.eventName = j.value("eventName", std::string());
  d.tenjinEventName = j.value("tenjinEventName", std::string());
  d.adjustToken = j.value("adjustToken", std::string());
  d.adjustTokenIos = j.value("adjustTokenIos", std::string());
  d.reachLevel = j.value("reachLevel", 0);
  d.unlockSkins = j.value("unlockSkins", 0);
  d.collectCoins = j.value("collectCoins", 0);
}
