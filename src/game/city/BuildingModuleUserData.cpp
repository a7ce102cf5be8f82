/*
 * Maps city progress to keys in the preference store, mostly one integer per value, with flags
 * kept as 0 or 1. Reward timers go through the JSON saver instead and are created on first read.
 * The coin balance is a plain static outside the store, so whoever runs the visit must set it and
 * keep it current.
 */
#include "city/BuildingModuleUserData.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "city/TrustedClock.h"
#include "persistence/ComplexDataSaver.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticResets.h"
#include "platform/storage/Prefs.h"

namespace Tessel::CityBuildingModule {
namespace {

using engine::Prefs;

// The balance is static and would otherwise carry over when static state is reset.
const bool kReset =
    engine::StaticResets::Add("BuildingModuleUserData", [] { BuildingModuleUserData::CoinsNum = 0; });

// Island 0, spot 2 and "building_level" give "island_0_building_spot_2_building_level". Changing
// this pattern would orphan progress already saved under the old keys.
std::string SpotKey(int island, int spot, const char* what) {
  return fmt::format("island_{0}_building_spot_{1}_{2}", island, spot, what);
}

}  // namespace

int BuildingModuleUserData::LevelNum() { return Prefs::GetInt("building_module_level_num", 1); }
void BuildingModuleUserData::SetLevelNum(int level) { Prefs::SetInt("building_module_level_num", level); }
int BuildingModuleUserData::TotalStarsNum() { return Prefs::GetInt("building_module_stars_num", 0); }
void BuildingModuleUserData::SetTotalStarsNum(int stars) {
  // A negative total is stored as 0.
  Prefs::SetInt("building_module_stars_num", std::max(0, stars));
}

int BuildingModuleUserData::GetBuildingSpotHouseLevel(int island, int spot) {
  // -1 means nothing is built yet, which keeps it apart from level 0, the first rung.
  return Prefs::GetInt(SpotKey(island, spot, "building_level"), -1);
}
void BuildingModuleUserData::SetBuildingSpotHouseLevel(int island, int spot, int level) {
  Prefs::SetInt(SpotKey(island, spot, "building_level"), level);
}
int BuildingModuleUserData::GetBuildingSpotDecorationLevel(int island, int spot) {
  return Prefs::GetInt(SpotKey(island, spot, "decoration_level"), -1);
}
void BuildingModuleUserData::SetBuildingSpotDecorationLevel(int island, int spot, int level) {
  Prefs::SetInt(SpotKey(island, spot, "decoration_level"), level);
}
int BuildingModuleUserData::GetCurrentCoinsReward(int island, int spot) {
  return Prefs::GetInt(SpotKey(island, spot, "current_reward"), 0);
}
void BuildingModuleUserData::SetCurrentCoinsReward(int island, int spot, int coins) {
  Prefs::SetInt(SpotKey(island, spot, "current_reward"), coins);
}
bool BuildingModuleUserData::GetSpecialBuildingSpotPurchased(int island) {
  return Prefs::GetInt(fmt::format("island_{0}_special_building_spot_purchased", island), 0) != 0;
}
void BuildingModuleUserData::SetSpecialBuildingSpotPurchased(int island, bool purchased) {
  Prefs::SetInt(fmt::format("island_{0}_special_building_spot_purchased", island), purchased ? 1 : 0);
}
bool BuildingModuleUserData::GetIslandCompleted(int island) {
  // This key has no underscore after "island", unlike the others; saved completions depend on that
  // exact spelling.
  return Prefs::GetInt(fmt::format("island{0}_Completed", island), 0) != 0;
}
void BuildingModuleUserData::SetIslandCompleted(int island) {
  Prefs::SetInt(fmt::format("island{0}_Completed", island), 1);
}

std::string BuildingModuleUserData::RewardTimerKey(int island, int spot) {
  return SpotKey(island, spot, "reward_timer");
}

void BuildingModuleUserData::SetNextRewardTime(int island, int spot, engine::DateTime time) {
  Orvane::Editor::Helper::ComplexDataSaver::ConvertToJson(RewardTimerKey(island, spot), time);
}

bool BuildingModuleUserData::HasNextRewardTime(int island, int spot) {
  return Prefs::HasKey(RewardTimerKey(island, spot));
}

engine::DateTime BuildingModuleUserData::GetNextRewardTime(int island, int spot, int intervalMinutes) {
  const std::string key = RewardTimerKey(island, spot);
  if (Prefs::HasKey(key)) {
    try {
      // A successful read returns the stored moment even when it has already passed; the caller
      // decides whether the reward is due.
      return Orvane::Editor::Helper::ComplexDataSaver::ConvertDateFromJson(key);
    } catch (const std::exception& e) {
      engine::Log::Error("City reward timer {} unreadable ({}): restarted", key, e.what());
    }
  }
  const engine::DateTime next = TrustedClock::Now().AddMinutes(intervalMinutes);
  // Storing the new moment keeps later calls from pushing it back. With a 30-minute interval, a
  // first call at 10:00 stores 10:30, and a call at 10:10 still returns 10:30.
  SetNextRewardTime(island, spot, next);
  return next;
}

// None of the setters here calls this, so a caller can make several changes and write them out
// once.
void BuildingModuleUserData::Flush() { Prefs::Save(); }

}  // namespace Tessel::CityBuildingModule
