/*
 * Holds the default configuration values as a map from key to text. The map is built on first use,
 * by a read or by an added parameter, and the built-in defaults go in before anything a caller
 * adds. The first value stored under a key stays; a later one is logged and dropped.
 */
#include "framework/RemoteConfigSettings.h"

#include "framework/GlobalConstants.h"
#include "platform/engine/Log.h"

namespace Tessel {

// The reference is to the live map, so parameters added later show through it as well.
const std::map<std::string, std::string>& RemoteConfigSettings::Parameters() {
  if (!parameters_) InitParametersDictionary();
  return *parameters_;
}

void RemoteConfigSettings::InitParametersDictionary() {
  // The map has to exist before the defaults are added: AddParameter() calls this method when
  // there is none, so adding first would recurse without end.
  parameters_ = std::make_unique<std::map<std::string, std::string>>();
  // No promotion address is configured: defaults never point at an outside host.
  parameters_->emplace("ConfigPromoURL", "");
  // The defaults take the same path as callers' values, so a key listed twice among them is logged
  // too.
  AddParameters(UserParameters());
}

void RemoteConfigSettings::AddParameter(const std::string& key, const std::string& value) {
  // Loading the defaults first means a caller cannot take a default's key before it is filled.
  if (!parameters_) InitParametersDictionary();
  // emplace leaves an existing entry untouched. Adding "iap_enabled" as "1" logs the error and the
  // value remains "0" from the defaults.
  if (!parameters_->emplace(key, value).second)
    engine::Log::Error(
        "RemoteConfigSettings: You are trying to add parameter with \"{}\" key, but it already exists!", key);
}

void RemoteConfigSettings::AddParameters(const std::vector<std::pair<std::string, std::string>>& parameters) {
  for (auto& [k, v] : parameters) AddParameter(k, v);
}

// The default pairs, all as text, so numbers, switches and lists such as "[15,23]" have to be
// parsed by whoever reads them. Keys must be unique within the list, since only the first of two
// equal ones is kept. The tree feature's keys come from GlobalConstants, so a renamed constant
// changes the key here as well.
std::vector<std::pair<std::string, std::string>> RemoteConfigSettings::UserParameters() {
  // Ad-unit ids are configuration of the ad network and stay empty until one is configured.
  return {
      {"rate_us_first_show", "3"},
      {"unlock_start_price", "200"},
      {"unlock_price_jump", "40"},
      {"skin_filling_bar", "[15,23]"},
      {"Level_reward_range", "[16,24]"},
      {"interAndroid", ""},
      {"rvAndroid", ""},
      {"bannerAndroid", ""},
      {"interAndroidMax", ""},
      {"bannerAndroidMax", ""},
      {"rvAndroiddMax", ""},
      {"interAndroidMax2", ""},
      {"bannerAndroidMax2", ""},
      {"rvAndroidMax2", ""},
      {"interIosMax", ""},
      {"bannerIosMax", ""},
      {"rvIosMax", ""},
      {"interIosMax2", ""},
      {"bannerIosMax2", ""},
      {"rvIosMax2", ""},
      {"change_ad_unit", "2"},
      {"debug_max", "0"},
      {"allow_bannerinter", "1"},
      {"sendNotificationAt", "17"},
      {"rv_no_thanks_delay", "2"},
      {"XmasEnable", "0"},
      {"roulette_rv_placement", "0"},
      {"Int_before_screen", "0"},
      {"hint_RV_gameplay_screen_animation", "0"},
      {"free_hint_rv", "0"},
      {"InterstitialPattern", "1;0"},
      {"_minInterDelay", "30"},
      {"_startGameInterDelay", "0"},
      {"test_level_option", "1"},
      {"level_adjustment", ""},
      {"level_time_chase_adjustment", ""},
      {"level_turn_base_adjustment", ""},
      {"Show_difficulty_pop_up", "0"},
      {"Show_difficulty_pop_up_level", "0"},
      {"addSecondModeTimeChaseRvNum", "5"},
      {"addTurnModeTurnBaseRvNum", "3"},
      {"level_show_special_offer", "5"},
      {"turnBaseConfig", ""},
      {"timeChaseConfig", ""},
      {"levelUnlockTimeChaseMode", "10"},
      {"turnBaseModeName", "Challenges"},
      {"timeChaseModeName", "Monster Run"},
      {"ServerBuildingModuleEnabled", "0"},
      {"BuildingModuleUnlockLevel", "4"},
      {"iap_enabled", "0"},
      {"vc_reward_iap", "15000"},
      {"skinOrder", ""},
      {"skinShopData", ""},
      {GlobalConstants::DE_feature_level_unlock, "5"},
      {GlobalConstants::DE_levels_to_tree, "50"},
      {GlobalConstants::DE_feature_activated, "0"},
      {GlobalConstants::DE_boost_tree_RV_offer, "6"},
      {GlobalConstants::DE_boost_percentages, "10"},
      {GlobalConstants::DE_10_30_text, "Your tree is growing!"},
      {GlobalConstants::DE_30_50_text, "Keep playing you\u2019re making an impact!"},
      {GlobalConstants::DE_50_70_text, "Amazing! you are almost an earth\u2019s hero"},
      {GlobalConstants::DE_70_99_text, "Almost there! to become an earth\u2019s hero"},
      {GlobalConstants::DE_100_text, "You did it!, You're one click away from becoming earth\u2019s hero"},
  };
}

}  // namespace Tessel
