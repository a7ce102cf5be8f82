#pragma once
// A tappable lot on an island: a regular spot (BuildingSpot) or the island's special building
// (SpecialBuildingSpot). It tells a tap from a sideways scroll of the islands, shows its badges,
// and knows its place in the islands configuration. Wired by the city's controller.
#include <memory>
#include <string>

#include "city/IslandsConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Renderer;
}

namespace Tessel::CityBuildingModule {

class BuildingModuleUpgradeManager;

class BuildingSpotBase : public engine::Component {
 public:
  // Largest sideways pointer travel (screen pixels) that still counts as a tap.
  static constexpr float MaxDragDistance = 25;

  engine::Delegate<BuildingSpotBase*> BuildingSpotClicked;

  engine::Ref<engine::GameObject> _upgradeReadyBadge;
  engine::Ref<engine::GameObject> _newBuildingReadyBadge;
  std::string _houseIconsFolderName;
  std::string _decorationIconsFolderName;
  // Local camera position while this spot is focused (x, y the 2D camera move, z the zoom: the
  // camera's orthographic size is reduced by z).
  engine::Vec3 _zoomCameraOffset;

  engine::Vec3 ZoomCameraOffset() const { return _zoomCameraOffset; }
  int IslandIndex() const { return _islandIndex; }
  int BuildingSpotIndex() const { return _buildingSpotIndex; }
  int HouseLevel = -1;
  int DecorationLevel = -1;
  virtual bool IsSpecial() const { return false; }

  void OnPointerDown() override;
  void OnPointerUp() override;
  // The tap rule on screen positions (pixels); the engine hooks pass the pointer's position.
  virtual void PointerDown(engine::Vec2 screen);
  virtual void PointerUp(engine::Vec2 screen);

  virtual bool BuildingSpotUpgradeAvailableAndCanBePurchased(UpgradeData::UpgradeType type) = 0;
  virtual void CheckUpgradeAvailable() = 0;
  virtual bool Upgrade(const UpgradeData& upgradeData) = 0;
  // Resource path of the icon template for that rung, or empty for none.
  virtual std::string GetDecorationIcon(UpgradeData::UpgradeType type, int upgradeLevel) = 0;

 protected:
  void SetBadge(engine::Ref<engine::GameObject>& badge, bool on);
  std::shared_ptr<BuildingModuleUpgradeManager> _upgradeManager;
  int _islandIndex = 0;
  int _buildingSpotIndex = 0;

 private:
  bool pressStarted_ = false;
  engine::Vec2 pressPosition_;
};

}  // namespace Tessel::CityBuildingModule
