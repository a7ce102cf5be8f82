#pragma once
// An island's special building: bought once, with no coins, when the player has opened enough
// levels of the main game; its decoration level is -1 before and 0 after the purchase.
#include "city/BuildingSpotBase.h"

namespace Tessel::CityBuildingModule {

class SpecialBuildingSpot : public BuildingSpotBase {
 public:
  engine::Delegate<engine::Transform*, UpgradeData> SpecialBuildingPurchased;
  engine::Ref<engine::GameObject> _particlesHolder;
  engine::Ref<engine::GameObject> _frame;
  float _zoomOutCameraXPositionOffset = 0;

  float ZoomOutCameraXPositionOffset() const { return _zoomOutCameraXPositionOffset; }
  bool IsSpecial() const override { return true; }
  bool Purchased() const { return _purchased; }
  int LevelsUnlocked() const;
  int LevelsRequired() const;

  void Initialize(std::shared_ptr<BuildingModuleUpgradeManager> upgradeManager, int islandIndex);
  bool BuildingSpotUpgradeAvailableAndCanBePurchased(UpgradeData::UpgradeType type) override;
  void CheckUpgradeAvailable() override;
  bool Upgrade(const UpgradeData& upgradeData) override;
  std::string GetDecorationIcon(UpgradeData::UpgradeType type, int upgradeLevel) override;

 private:
  engine::GameObject* CreateBuilding();
  bool _purchased = false;
};

}  // namespace Tessel::CityBuildingModule
