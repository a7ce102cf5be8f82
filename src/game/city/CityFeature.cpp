/*
 * Answers from the remote config and the saved progress whether the city is on and open.
 */
#include "city/CityFeature.h"

#include "config/GameConfig.h"
#include "persistence/SaveController.h"

namespace Tessel::CityBuildingModule {

bool CityFeature::Enabled() {
  GameConfig* config = GameConfig::Instance();
  return !config || config->ServerBuildingModuleEnabled != "0";
}

int CityFeature::UnlockLevel() {
  GameConfig* config = GameConfig::Instance();
  // With the fallback of 4, the city opens at highest level 5, since 5 - 1 = 4.
  return config ? config->BuildingModuleUnlockLevel : 4;
}

int CityFeature::PassedLevels() { return SaveController::highestLevel - 1; }

}  // namespace Tessel::CityBuildingModule
