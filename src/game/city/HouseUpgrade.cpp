/*
 * Registers the house marker with its icon name as a field, so scene data can fill it in.
 */
#include "city/HouseUpgrade.h"

#include "platform/engine/ComponentRegistry.h"

namespace Tessel::CityBuildingModule {
namespace {
const bool kRegistered = engine::ComponentType<HouseUpgrade>("HouseUpgrade")
                             .Field("UpgradeIcon", &HouseUpgrade::UpgradeIcon)
                             .Register();
}
}  // namespace Tessel::CityBuildingModule
