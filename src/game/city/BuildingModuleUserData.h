#pragma once
// The player's stored city progress: city level, stars, each spot's house and decoration levels,
// its waiting reward and reward timer, the special buildings and island completion, all in the
// preference store; plus the working coin balance of the current visit, in memory only.
#include <string>

#include "platform/storage/DateTime.h"

namespace Tessel::CityBuildingModule {

class BuildingModuleUserData {
 public:
  static int LevelNum();
  static void SetLevelNum(int level);
  static int TotalStarsNum();
  static void SetTotalStarsNum(int stars);

  static int GetBuildingSpotHouseLevel(int island, int spot);
  static void SetBuildingSpotHouseLevel(int island, int spot, int level);
  static int GetBuildingSpotDecorationLevel(int island, int spot);
  static void SetBuildingSpotDecorationLevel(int island, int spot, int level);
  static int GetCurrentCoinsReward(int island, int spot);
  static void SetCurrentCoinsReward(int island, int spot, int coins);
  static bool GetSpecialBuildingSpotPurchased(int island);
  static void SetSpecialBuildingSpotPurchased(int island, bool purchased);
  static bool GetIslandCompleted(int island);
  static void SetIslandCompleted(int island);

  static void SetNextRewardTime(int island, int spot, engine::DateTime time);
  // The stored moment; a missing timer is first created as trusted now + intervalMinutes. A timer
  // that cannot be read (empty or broken text) is replaced the same way and logged, so a damaged
  // store costs one interval and never blocks the spot. Throws when the trusted clock has no time.
  static engine::DateTime GetNextRewardTime(int island, int spot, int intervalMinutes);
  static bool HasNextRewardTime(int island, int spot);

  static std::string RewardTimerKey(int island, int spot);

  // The working coin balance of this visit (never below 0).
  static inline int CoinsNum = 0;

  // Writes the store to disk now, so progress survives a crash or a killed app.
  static void Flush();
};

}  // namespace Tessel::CityBuildingModule
