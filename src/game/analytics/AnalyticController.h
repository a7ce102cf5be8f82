#pragma once
// The game's event catalogue: features log an event here once and it goes to every analytics
// destination (the analytics provider and the design-event service); each event is also traced to
// the engine log as "AnalyticController: LogEvent <name> <parameters>".
// A scene component; the first one created wins and later ones destroy their object. Once started
// it also turns every ad notification of the mediation network into a design-event ad event.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analytics/AnalyticRequireData.h"
#include "framework/GameMode.h"
#include "framework/SingletonComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/analytics/DesignEvents.h"

class AnalyticProfile;

class AnalyticController : public SingletonComponent<AnalyticController, SingletonRule::FirstWins> {
 public:
  // Parameters by name in insertion order: integers, floats, booleans and strings.
  using Parameters = nlohmann::ordered_json;

  // Milestones of the user-acquisition campaigns (scene content), checked in list order.
  std::vector<AnalyticRequireData> uaEventRequireDatas;

  // The profile view the level and milestone events read and write; null for none (nothing is
  // then remembered). The profile registers it when the program loads.
  static void SetProfile(AnalyticProfile* profile);
  static AnalyticProfile* Profile();

  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName, const std::string& key, const Parameters& value);
  void LogEvent(const std::string& eventName, const Parameters& param);
  // A level scene loads: "level_started" with the level and the mode's name.
  void OnLevelStarted(int level, GameMode mode);
  // A won level: "reached_level_{level + 1}" for normal levels up to 149, then "level_victory",
  // then, in the normal mode, the milestone check.
  void OnLevelComplete(int level, GameMode mode);
  // "Reach_level_{n}" for 2 <= n < 100, once per level reached (the last one is remembered).
  void LogReachLevel(int currentLevel);
  void OnOpenRemoveAdsDialog(int level);
  void OnPurchaseRemoveAdsSucceeded(int level);
  // Logs every milestone whose thresholds the profile has reached and that was not sent before.
  void CheckRequireEvent();

  // Coins (or another currency) gained or spent, as a resource flow of the design-event service.
  static void LogResourceEvent(sdk::ResourceFlow flow, const std::string& currency, double amount,
                               const std::string& itemType, const std::string& itemId);

  // Authoring aids for the milestone list; the Find* ones only log what they find.
  void FindEvent(const std::string& name) const;
  void FindEventCoint(int coin) const;
  void FindEventSkin(int skin) const;
  void FindEventReachLevel(int level) const;
  // Folds milestones of the same name into the first, keeping a token a later one carries.
  void FindDup();
  void AddCollectCoinEvent(int start, int end, int step);
  void AddReachLevelEvent(int start, int end, int step);

  // Token of the token-based attribution service for `key`, or "" for a key not in the table.
  // Tokens are configuration ("token_attribution"/"event_tokens" in the service settings).
  static std::string GetAdjustToken(const std::string& key);
  // A token-based attribution event, sent even with an empty token (none configured).
  static void SendEventToAdjust(const std::string& eventToken);

  // Turns every ad notification of the mediation network into a design-event ad event; once.
  void SubscribeAdEvents();

  void Start() override;
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  void OnProfileChange() { CheckRequireEvent(); }
  void LogThresholdMatches(int AnalyticRequireData::*threshold, int value) const;
  std::vector<std::function<void()>> unsubscribeAds_;
};
