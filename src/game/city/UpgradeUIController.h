#pragma once
// The upgrade panel that opens over the city when a spot is tapped: one item per non-empty
// ladder of the spot. Closing it tells the controller at once (PanelClosed), then fades out and
// discards the items.
#include <vector>

#include "city/IslandsConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
}  // namespace engine
class UpgradeUIItem;

namespace Tessel::CityBuildingModule {

class BuildingSpotBase;

class UpgradeUIController : public engine::Component {
 public:
  engine::Delegate<> PanelClosed;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<UpgradeUIItem> _upgradeUiItemPrefab;
  engine::Ref<engine::GameObject> _upgradeUiItemHolder;
  engine::Ref<engine::Button> _exitButton;

  void Awake() override;
  void InitializeUpgradeUIItem(const BuildingSpotData& buildingSpotConfigData,
                               BuildingSpotBase* buildingSpot);
  void ShowPanel();
  void HidePanel();
  void UpdateUI();
  const std::vector<engine::Ref<UpgradeUIItem>>& ActiveItems() const { return _activeUpgradeUiItems; }

 private:
  void DiscardItems();
  void AddItem(const std::vector<UpgradeData>& ladder, UpgradeData::UpgradeType type, BuildingSpotBase* spot);
  std::vector<engine::Ref<UpgradeUIItem>> _activeUpgradeUiItems;
};

}  // namespace Tessel::CityBuildingModule
