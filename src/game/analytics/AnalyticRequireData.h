#pragma once
// One once-per-installation milestone of the user-acquisition campaigns: sent to the attribution
// services and the catalogue when the level, unlocked skins and coins earned reach its thresholds.
// Its name is remembered in the profile, so it never goes out twice.
#include <nlohmann/json.hpp>

#include <string>

struct AnalyticRequireData {
  std::string eventName;
  std::string tenjinEventName;  // blank: eventName
  std::string adjustToken;      // blank: none
  std::string adjustTokenIos;   // second mobile platform; not read here
  int reachLevel = 0;
  int unlockSkins = 0;
  int collectCoins = 0;

  bool Reached(int level, int unlockSkinCount, int collectCoin) const {
    return level >= reachLevel && unlockSkinCount >= unlockSkins && collectCoin >= collectCoins;
  }
  void CheckAndLogEvent(int level, int unlockSkinCount, int collectCoin);
  void LogEvent();
};

void to_json(nlohmann::json& j, const AnalyticRequireData& d);
// Missing members keep their defaults.
void from_json(const nlohmann::json& j, AnalyticRequireData& d);
