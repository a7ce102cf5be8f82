#pragma once
// The static way into and out of the city: entry loads "CityBuilder" with the player's coins and
// opened levels and starts the city's controller there; leaving goes back to "Main Menu". It
// also answers the two questions the home screen asks about the city without opening it.
#include "platform/engine/Delegate.h"
#include "platform/storage/DateTime.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace Tessel::CityBuildingModule {

class BuildingModule {
 public:
  static constexpr const char* SCENE_NAME = "CityBuilder";
  static constexpr const char* HOME_SCENE_NAME = "Main Menu";
  static constexpr const char* OFFLINE_NOTICE = "TimeAPI/InternetConnectionPopup";

  static inline bool IsInited = false;
  static inline int OpenedLevelsNum = 0;
  static inline int CoinsAtEntry = 0;
  static inline engine::Delegate<int> CoinsEarned;
  static inline engine::Delegate<int> CoinsSpent;

  static void LoadBuildingModule(int ingameCoinsNum, int openedLevelsNum);
  static void ReturnToGameScene(bool startLevelAfterReturn);

  // Something can be bought now with these coins and main-game levels.
  static bool AnyUpgradeAvailable(int coinsCount, int ingameLevel);
  // The earliest reward moment of any built spot; DateTime::MaxValue() for none (or while the
  // trusted clock cannot create a missing timer).
  static engine::DateTime GetNextAvailableCoinsRewardTime();

  static void ResetStatics();

 private:
  static void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
};

}  // namespace Tessel::CityBuildingModule
