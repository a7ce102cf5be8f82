#pragma once
// Holds the upgrade panel's base item and a list of items for scene wiring; no behaviour.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UpgradeUIItem;

namespace Tessel::CityBuildingModule {

class BuildingSpotUpgradeUI : public engine::Component {
 public:
  engine::Ref<UpgradeUIItem> baseItem;
  std::vector<engine::Ref<UpgradeUIItem>> items;
};

}  // namespace Tessel::CityBuildingModule
