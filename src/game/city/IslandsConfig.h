#pragma once
// The static description of the city: islands, their regular spots and special building, and the
// upgrade ladders of every spot. Plain data read from the islands configuration text; a member
// that is missing stays 0 or empty. Read through BuildingModuleConfigHelper::LoadConfig().
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Tessel::CityBuildingModule {

// One rung of a ladder.
struct UpgradeData {
  enum class UpgradeType { House = 0, Decoration = 1 };
  enum class PurchaseType { Coins = 0, RV = 1, UnlockByGameLevel = 2 };

  UpgradeType ObjectUpgradeType = UpgradeType::House;
  PurchaseType UpgradePurchaseType = PurchaseType::Coins;
  // "Houses/" or "Decorations/" + this; the special building's full template path.
  std::string UpgradePrefab;
  int UnlockLevel = 0;
  int CoinsPrice = 0;
  int StarsReward = 0;
  int CoinsReward = 0;
};

struct BuildingSpotData {
  std::vector<UpgradeData> HouseUpgrades;
  std::vector<UpgradeData> DecorationUpgrades;
};

struct IslandData {
  int LevelsForNextIsland = 0;
  std::vector<BuildingSpotData> BuildingSpotsData;
  // Only DecorationUpgrades[0] is used.
  BuildingSpotData SpecialBuildingSpotData;
};

struct IslandsConfig {
  int StarsForLevel1 = 0;
  int StarsForLevel2 = 0;
  int StarsForLevel3 = 0;
  int BaseStarsNeededBeforeLevel10 = 0;
  int BaseStarsNeededAfterLevel10 = 0;
  int RewardMinutesInterval = 0;
  std::vector<IslandData> Islands;
};

// Readers are lenient about missing members and strict about their types: a member of the wrong
// JSON type throws nlohmann::json::type_error, as a mapper that cannot fill the field would.
void from_json(const nlohmann::json& j, UpgradeData& d);
void from_json(const nlohmann::json& j, BuildingSpotData& d);
void from_json(const nlohmann::json& j, IslandData& d);
void from_json(const nlohmann::json& j, IslandsConfig& d);

// A ladder is complete when its level is at least its length - 1 (an empty one always is).
inline bool LadderComplete(int level, const std::vector<UpgradeData>& ladder) {
  return level >= static_cast<int>(ladder.size()) - 1;
}

// The rung at `index`, or null outside the ladder.
inline const UpgradeData* Rung(const std::vector<UpgradeData>& ladder, int index) {
  return index >= 0 && index < static_cast<int>(ladder.size()) ? &ladder[static_cast<size_t>(index)]
                                                               : nullptr;
}

// The special building's description (DecorationUpgrades[0] of the island), or null.
const UpgradeData* SpecialBuilding(const IslandsConfig& config, int islandIndex);
// The regular spot's ladders, or null when the configuration has no such spot.
const BuildingSpotData* SpotData(const IslandsConfig& config, int islandIndex, int spotIndex);

}  // namespace Tessel::CityBuildingModule
