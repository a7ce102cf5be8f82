/*
 * Answers what a spot may buy next and carries out the purchase. Each question first picks the
 * spot's ladder from the configuration, then looks at the rung one above the spot's current level,
 * then tests unlock level and price. Queries change nothing; only the purchase writes the stored
 * level and the working coin balance, and it raises the coin event after both are updated.
 */
#include "city/BuildingModuleUpgradeManager.h"

#include "city/BuildingModule.h"
#include "city/BuildingModuleUserData.h"
#include "city/BuildingSpotBase.h"

namespace Tessel::CityBuildingModule {
namespace {
using Type = UpgradeData::UpgradeType;
using Purchase = UpgradeData::PurchaseType;
// Ladder returns a reference, so the empty result needs an object that outlives the call.
const std::vector<UpgradeData> kNoLadder;
}  // namespace

BuildingModuleUpgradeManager::BuildingModuleUpgradeManager(IslandsConfig config, int mainGameLevel)
    : config_(std::move(config)), mainGameLevel_(mainGameLevel) {}

const std::vector<UpgradeData>& BuildingModuleUpgradeManager::Ladder(const BuildingSpotBase& spot,
                                                                     Type type) const {
  if (spot.IsSpecial()) {
    // Special buildings have no house ladder, so a house query on one gets the empty ladder.
    if (type != Type::Decoration) return kNoLadder;
    // The index comes from the spot, so it is checked in both directions before it is used on the
    // configured islands.
    if (spot.IslandIndex() < 0 || spot.IslandIndex() >= static_cast<int>(config_.Islands.size()))
      return kNoLadder;
    return config_.Islands[static_cast<size_t>(spot.IslandIndex())]
        .SpecialBuildingSpotData.DecorationUpgrades;
  }
  const BuildingSpotData* data = SpotData(config_, spot.IslandIndex(), spot.BuildingSpotIndex());
  if (!data) return kNoLadder;
  return type == Type::House ? data->HouseUpgrades : data->DecorationUpgrades;
}

bool BuildingModuleUpgradeManager::MaxHouseUpgradeReached(const BuildingSpotBase& spot) const {
  return LadderComplete(spot.HouseLevel, Ladder(spot, Type::House));
}

bool BuildingModuleUpgradeManager::MaxDecorationUpgradeReached(const BuildingSpotBase& spot) const {
  return LadderComplete(spot.DecorationLevel, Ladder(spot, Type::Decoration));
}

bool BuildingModuleUpgradeManager::BuildingSpotHouseUpgradeAvailable(const BuildingSpotBase& spot) const {
  if (MaxHouseUpgradeReached(spot)) return false;
  // Levels count from 0 and an unbuilt spot has -1, so the next rung is level + 1: -1 leads to
  // rung 0, and 2 leads to rung 3.
  const UpgradeData* rung = Rung(Ladder(spot, Type::House), spot.HouseLevel + 1);
  return rung && BuildingModuleUserData::LevelNum() >= rung->UnlockLevel;
}

bool BuildingModuleUpgradeManager::BuildingSpotDecorationUpgradeAvailable(
    const BuildingSpotBase& spot) const {
  if (MaxDecorationUpgradeReached(spot)) return false;
  const UpgradeData* rung = Rung(Ladder(spot, Type::Decoration), spot.DecorationLevel + 1);
  if (!rung) return false;
  // The unlock level is measured on two scales: special buildings compare it with the opened
  // main-game levels, regular spots with the city level.
  const int level = spot.IsSpecial() ? BuildingModule::OpenedLevelsNum : BuildingModuleUserData::LevelNum();
  return level >= rung->UnlockLevel;
}

bool BuildingModuleUpgradeManager::Affordable(const UpgradeData& rung) const {
  switch (rung.UpgradePurchaseType) {
    case Purchase::Coins:
      return BuildingModuleUserData::CoinsNum >= rung.CoinsPrice;
    case Purchase::RV:
      // This type has no coin price to meet, so the rung counts as affordable at any balance.
      return true;
    case Purchase::UnlockByGameLevel:
      return BuildingModuleUserData::LevelNum() >= rung.UnlockLevel;
  }
  return false;
}

bool BuildingModuleUpgradeManager::BuildingSpotHouseAvailableAndCanBePurchased(
    const BuildingSpotBase& spot) const {
  if (!BuildingSpotHouseUpgradeAvailable(spot)) return false;
  // The availability check has already found this same rung, so the pointer is not null here.
  return Affordable(*Rung(Ladder(spot, Type::House), spot.HouseLevel + 1));
}

bool BuildingModuleUpgradeManager::BuildingSpotDecorationAvailableAndCanBePurchased(
    const BuildingSpotBase& spot) const {
  if (!BuildingSpotDecorationUpgradeAvailable(spot)) return false;
  return Affordable(*Rung(Ladder(spot, Type::Decoration), spot.DecorationLevel + 1));
}

bool BuildingModuleUpgradeManager::SpecialBuildingSpotUpgradeAvailable(int islandIndex) const {
  const UpgradeData* special = SpecialBuilding(config_, islandIndex);
  return special && BuildingModule::OpenedLevelsNum >= special->UnlockLevel;
}

int BuildingModuleUpgradeManager::GetSpecialBuidingRequiredLevels(int islandIndex) const {
  const UpgradeData* special = SpecialBuilding(config_, islandIndex);
  // An island without a special building reports 0 required levels, while the availability check
  // above answers false for it.
  return special ? special->UnlockLevel : 0;
}

std::string BuildingModuleUpgradeManager::GetSpecialBildingSpotGameObject(int islandIndex) const {
  const UpgradeData* special = SpecialBuilding(config_, islandIndex);
  return special ? special->UpgradePrefab : std::string();
}

std::string BuildingModuleUpgradeManager::GetGameObjectByUpgrade(const BuildingSpotBase& spot, Type type,
                                                                 int upgradeLevel) const {
  const UpgradeData* rung = Rung(Ladder(spot, type), upgradeLevel);
  if (!rung) return {};
  return (type == Type::House ? "Houses/" : "Decorations/") + rung->UpgradePrefab;
}

bool BuildingModuleUpgradeManager::TryPurchaseUpgrade(const BuildingSpotBase& spot, Type type, int next) {
  const UpgradeData* rung = Rung(Ladder(spot, type), next);
  // A missing rung or a special building ends the call before anything is written.
  if (!rung || spot.IsSpecial()) return false;
  // The unlock level is tested again here, so a purchase does not depend on the caller having
  // asked for availability first.
  if (BuildingModuleUserData::LevelNum() < rung->UnlockLevel) return false;
  auto store = [&] {
    if (type == Type::House)
      BuildingModuleUserData::SetBuildingSpotHouseLevel(spot.IslandIndex(), spot.BuildingSpotIndex(), next);
    else
      BuildingModuleUserData::SetBuildingSpotDecorationLevel(spot.IslandIndex(), spot.BuildingSpotIndex(),
                                                             next);
  };
  // A balance equal to the price is enough. With 500 coins and a price of 300, the level is
  // stored, 200 coins remain and the event carries 300.
  if (rung->UpgradePurchaseType == Purchase::Coins && BuildingModuleUserData::CoinsNum >= rung->CoinsPrice) {
    store();
    BuildingModuleUserData::CoinsNum -= rung->CoinsPrice;
    // Raised last, so listeners that read the balance or the stored level already see the new
    // values.
    CoinsSpent.Invoke(rung->CoinsPrice);
    return true;
  }
  // The level is stored with no coins taken and no CoinsSpent event.
  if (rung->UpgradePurchaseType == Purchase::RV) {
    store();
    return true;
  }
  // Reached with too few coins, or with a purchase type that neither branch above handles; nothing
  // has been stored.
  return false;
}

}  // namespace Tessel::CityBuildingModule
