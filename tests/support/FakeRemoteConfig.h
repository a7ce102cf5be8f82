#pragma once
// A remote configuration provider for tests: answers from a table of texts (nothing for a key
// it does not hold) and finishes its fetch when the test says so.
#include <map>
#include <optional>
#include <string>

#include "framework/BaseRemoteConfigProvider.h"

namespace level_test {

class FakeRemoteConfig : public Tessel::BaseRemoteConfigProvider {
 public:
  std::map<std::string, std::string> values;

  std::optional<std::string> GetParameter(const std::string& key) override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }

  // The in-app defaults the game ships for the keys the configuration reads.
  static std::map<std::string, std::string> Defaults() {
    return {{"test_level_option", "1"},
            {"rate_us_first_show", "3"},
            {"Level_reward_range", "[16,24]"},
            {"unlock_start_price", "200"},
            {"unlock_price_jump", "40"},
            {"skin_filling_bar", "[15,23]"},
            {"allow_bannerinter", "1"},
            {"sendNotificationAt", "17"},
            {"rv_no_thanks_delay", "2"},
            {"XmasEnable", "0"},
            {"roulette_rv_placement", "0"},
            {"Int_before_screen", "0"},
            {"free_hint_rv", "0"},
            {"hint_RV_gameplay_screen_animation", "0"},
            {"Show_difficulty_pop_up", "0"},
            {"Show_difficulty_pop_up_level", "0"},
            {"addTurnModeTurnBaseRvNum", "3"},
            {"addSecondModeTimeChaseRvNum", "5"},
            {"level_show_special_offer", "5"},
            {"turnBaseConfig", ""},
            {"timeChaseConfig", ""},
            {"InterstitialPattern", "1;0"},
            {"turnBaseModeName", "Challenges"},
            {"timeChaseModeName", "Monster Run"},
            {"BuildingModuleUnlockLevel", "4"},
            {"ServerBuildingModuleEnabled", "0"},
            {"level_adjustment", ""},
            {"level_time_chase_adjustment", ""},
            {"level_turn_base_adjustment", ""},
            {"skinShopData", ""}};
  }
};

}  // namespace level_test
