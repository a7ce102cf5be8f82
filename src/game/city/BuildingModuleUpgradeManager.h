#pragma once
// The city's purchase rules for one visit: what each spot may buy now, whether it is affordable,
// and the one operation that buys a rung of a regular spot. Holds the configuration and the
// opened main-game levels; coins are the working balance of BuildingModuleUserData.
#include <string>

#include "city/IslandsConfig.h"
#include "platform/engine/Delegate.h"

namespace Tessel::CityBuildingModule {

class BuildingSpotBase;

class BuildingModuleUpgradeManager {
 public:
  BuildingModuleUpgradeManager(IslandsConfig config, int mainGameLevel);

  // Raised with the price after every coin purchase.
  engine::Delegate<int> CoinsSpent;

  const IslandsConfig& Config() const { return config_; }

  bool MaxHouseUpgradeReached(const BuildingSpotBase& spot) const;
  bool MaxDecorationUpgradeReached(const BuildingSpotBase& spot) const;
  bool BuildingSpotHouseUpgradeAvailable(const BuildingSpotBase& spot) const;
  bool BuildingSpotDecorationUpgradeAvailable(const BuildingSpotBase& spot) const;
  bool BuildingSpotHouseAvailableAndCanBePurchased(const BuildingSpotBase& spot) const;
  bool BuildingSpotDecorationAvailableAndCanBePurchased(const BuildingSpotBase& spot) const;
  bool SpecialBuildingSpotUpgradeAvailable(int islandIndex) const;
  int GetSpecialBuidingRequiredLevels(int islandIndex) const;
  // Template path of the special building (empty without one).
  std::string GetSpecialBildingSpotGameObject(int islandIndex) const;
  // Template path of the object for that rung: "Houses/" or "Decorations/" + its prefab name;
  // empty below level 0 or outside the ladder.
  std::string GetGameObjectByUpgrade(const BuildingSpotBase& spot, UpgradeData::UpgradeType type,
                                     int upgradeLevel) const;
  // Buys rung `nextUpgradeLevel` of a regular spot's ladder: stores the new level and pays for it.
  bool TryPurchaseUpgrade(const BuildingSpotBase& spot, UpgradeData::UpgradeType type, int nextUpgradeLevel);

  // The ladder of that type for the spot (the special ladder for a special building); empty when
  // the configuration has no such spot.
  const std::vector<UpgradeData>& Ladder(const BuildingSpotBase& spot, UpgradeData::UpgradeType type) const;

 private:
  bool Affordable(const UpgradeData& rung) const;
  IslandsConfig config_;
  int mainGameLevel_;
};

}  // namespace Tessel::CityBuildingModule
