/*
 * Registers the panel component with its base item and item list under their field names, so both
 * can be filled from outside the class.
 */
#include "city/BuildingSpotUpgradeUI.h"

#include "city/UpgradeUIItem.h"
#include "platform/engine/ComponentRegistry.h"

namespace Tessel::CityBuildingModule {
namespace {
const bool kRegistered = engine::ComponentType<BuildingSpotUpgradeUI>("BuildingSpotUpgradeUI")
                             .Field("baseItem", &BuildingSpotUpgradeUI::baseItem)
                             .Field("items", &BuildingSpotUpgradeUI::items)
                             .Register();
}
}  // namespace Tessel::CityBuildingModule
