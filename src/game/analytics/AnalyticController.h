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

#include "framework/GameMode.h"
#include "framework/SingletonComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AnalyticController : public SingletonComponent<AnalyticController, SingletonRule::FirstWins> {
 public:
  // Parameters by name in insertion order: integers, floats, booleans and strings.
  using Parameters = nlohmann::ordered_json;

  // The registered catalogue, or null when none is alive.

  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName, const std::string& key, const Parameters& value);
  void LogEvent(const std::string& eventName, const Parameters& param);
  // A won level: "reached_level_{level + 1}" for normal levels up to 149, then "level_victory".
  void OnLevelComplete(int level, GameMode mode);

  // Token of the token-based attribution service for `key`, or "" for a key not in the table.
  // Tokens are configuration ("token_attribution"/"event_tokens" in the service settings).
  static std::string GetAdjustToken(const std::string& key);
  // A token-based attribution event; an empty token (none configured) sends nothing.
  static void SendEventToAdjust(const std::string& eventToken);

  // Turns every ad notification of the mediation network into a design-event ad event; once.
  void SubscribeAdEvents();

  void Start() override;
  void OnSingletonDestroy() override;

 private:
  std::vector<std::function<void()>> unsubscribeAds_;
};
