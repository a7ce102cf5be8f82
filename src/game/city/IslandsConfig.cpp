/*
 * Reads the island configuration from JSON and offers bounds-checked lookups into it. Parsing is
 * nested: the top-level reader asks for its islands, and the JSON library calls the readers for
 * islands, spots and upgrades in turn. All of them share helpers that leave a field at its default
 * when its key is absent.
 */
#include "city/IslandsConfig.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Tessel::CityBuildingModule {
namespace {

template <class T>
void Member(const nlohmann::json& j, const char* name, T& out) {
  auto it = j.find(name);
  // An explicit null is treated like a missing key, since converting it would throw for numbers
  // and lists; a value of the wrong type still throws.
  if (it == j.end() || it->is_null()) return;
  out = it->template get<T>();
}

void RequireObject(const nlohmann::json& j, const char* what) {
  // Needed because find on a non-object simply reports no match, so a misplaced number or list
  // would otherwise pass as an entry full of defaults.
  if (!j.is_object())
    throw nlohmann::json::type_error::create(302, std::string(what) + " must be an object", &j);
}

template <class E>
void EnumMember(const nlohmann::json& j, const char* name, E& out) {
  // Enums are stored as integers; starting from the current value means a missing key casts back
  // to the same enum.
  int v = static_cast<int>(out);
  Member(j, name, v);
  out = static_cast<E>(v);
}

}  // namespace

void from_json(const nlohmann::json& j, UpgradeData& d) {
  RequireObject(j, "UpgradeData");
  EnumMember(j, "ObjectUpgradeType", d.ObjectUpgradeType);
  EnumMember(j, "UpgradePurchaseType", d.UpgradePurchaseType);
  Member(j, "UpgradePrefab", d.UpgradePrefab);
  Member(j, "UnlockLevel", d.UnlockLevel);
  Member(j, "CoinsPrice", d.CoinsPrice);
  Member(j, "StarsReward", d.StarsReward);
  Member(j, "CoinsReward", d.CoinsReward);
}

void from_json(const nlohmann::json& j, BuildingSpotData& d) {
  RequireObject(j, "BuildingSpotData");
  Member(j, "HouseUpgrades", d.HouseUpgrades);
  Member(j, "DecorationUpgrades", d.DecorationUpgrades);
}

void from_json(const nlohmann::json& j, IslandData& d) {
  RequireObject(j, "IslandData");
  Member(j, "LevelsForNextIsland", d.LevelsForNextIsland);
  Member(j, "BuildingSpotsData", d.BuildingSpotsData);
  Member(j, "SpecialBuildingSpotData", d.SpecialBuildingSpotData);
}

void from_json(const nlohmann::json& j, IslandsConfig& d) {
  RequireObject(j, "IslandsConfig");
  Member(j, "StarsForLevel1", d.StarsForLevel1);
  Member(j, "StarsForLevel2", d.StarsForLevel2);
  Member(j, "StarsForLevel3", d.StarsForLevel3);
  Member(j, "BaseStarsNeededBeforeLevel10", d.BaseStarsNeededBeforeLevel10);
  Member(j, "BaseStarsNeededAfterLevel10", d.BaseStarsNeededAfterLevel10);
  Member(j, "RewardMinutesInterval", d.RewardMinutesInterval);
  Member(j, "Islands", d.Islands);
}

const UpgradeData* SpecialBuilding(const IslandsConfig& config, int islandIndex) {
  if (islandIndex < 0 || islandIndex >= static_cast<int>(config.Islands.size())) return nullptr;
  // The special building is the first rung of the decoration ladder in the island's special spot.
  return Rung(config.Islands[static_cast<size_t>(islandIndex)].SpecialBuildingSpotData.DecorationUpgrades, 0);
}

const BuildingSpotData* SpotData(const IslandsConfig& config, int islandIndex, int spotIndex) {
  // The negative test must precede the cast, as -1 would turn into a huge unsigned index.
  if (islandIndex < 0 || islandIndex >= static_cast<int>(config.Islands.size())) return nullptr;
  const auto& spots = config.Islands[static_cast<size_t>(islandIndex)].BuildingSpotsData;
  if (spotIndex < 0 || spotIndex >= static_cast<int>(spots.size())) return nullptr;
  // Points into the config itself, so it is valid only while the config lives and its lists are
  // unchanged.
  return &spots[static_cast<size_t>(spotIndex)];
}

}  // namespace Tessel::CityBuildingModule
