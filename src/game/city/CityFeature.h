#pragma once
// The remote switches of the city feature as the entry points read them: on unless
// "ServerBuildingModuleEnabled" is "0", and open once the highest level - 1 reaches
// "BuildingModuleUnlockLevel".
namespace Tessel::CityBuildingModule {

class CityFeature {
 public:
  static bool Enabled();
  static int UnlockLevel();
  // The opened-levels count the rules compare: the highest level - 1.
  static int PassedLevels();
  static bool Unlocked() { return PassedLevels() >= UnlockLevel(); }
};

}  // namespace Tessel::CityBuildingModule
