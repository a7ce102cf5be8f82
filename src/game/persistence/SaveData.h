#pragma once
// The player profile written whole to the data folder's "save.dat": skins, purchases, one-time
// analytics memory, settings, rating state and normal-mode progress fallbacks. Owned and cached
// by SaveController; every feature reads and changes it through SaveController::GetSaveData().
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/LevelSaveData.h"
#include "persistence/RatingData.h"
#include "persistence/SettingData.h"
#include "platform/storage/DateTime.h"

class SaveData {
 public:
  int64_t coin = 0;  // older balance; read only when "COIN_V2" is missing
  std::optional<std::vector<std::string>> unlockedSkins;
  std::optional<std::string> currentSkin;
  bool isNoAds = false;
  int lastTotalSkinCount = 0;
  int lastTotalLevelCount = 0;
  int sessionToShowAdIndex = 0;
  int interstitialPatternIndex = 0;
  std::optional<std::vector<int>> levelsShowedRecommendSkin;
  int boughtSkinCount = 0;
  int specialSkinProgress = 0;
  std::optional<std::vector<std::string>> showedSkinProgress;  // kept free of duplicates
  std::optional<std::vector<std::string>> trackedEventNames;
  int totalCoinEarned = 0;
  bool visitedPopupSelectTurnBaseLevel = false;
  engine::DateTime lastLoginDate = engine::DateTime::MinValue();
  LevelSaveData levelSaveData;
  std::optional<RatingData> ratingData;
  std::optional<SettingData> settingData;
  int lastLogReachLevel = 0;

  // Not stored: each creates its record (all switches on, an empty rating, an empty list) when missing.
  SettingData& GetSettingData();
  RatingData& GetRatingData();
  std::vector<std::string>& GetShowedSkinProgress();

  // None for a text that holds JSON null (or nothing); throws std::runtime_error for text that
  // is not JSON and nlohmann::json::exception for members of the wrong type. The loaded
  // showedSkinProgress keeps only the first occurrence of each name.
  static std::optional<SaveData> FromJson(const std::string& json);
  // Every stored field by name, nulls included.
  std::string ToJson() const;
};

void to_json(nlohmann::json& j, const SaveData& d);
void from_json(const nlohmann::json& j, SaveData& d);
