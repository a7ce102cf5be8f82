#pragma once
// The one-time introduction of the city-building game, shown by the win screen when the city
// opens for the player. Showing puts its object on screen.
#include "widgets/BasePopup.h"

namespace Tessel::CityBuildingModule {

class BuildingModuleIntro : public BasePopup {};

}  // namespace Tessel::CityBuildingModule
