#pragma once
// The game's event catalogue: features log an event here once and it goes to every analytics
// destination. The destinations (analytics provider, design events) are not wired in yet, so an
// event is only traced to the engine log as "AnalyticController: LogEvent <name> <parameters>".
// A scene component; the first one created wins and later ones destroy their object.
#include <nlohmann/json.hpp>

#include <string>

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

 private:
};
