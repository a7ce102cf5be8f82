#pragma once
// Marks the root of a house object (one per house rung) and names its upgrade icon template.
#include <string>

#include "platform/engine/Component.h"

namespace Tessel::CityBuildingModule {

class HouseUpgrade : public engine::Component {
 public:
  std::string UpgradeIcon;
};

}  // namespace Tessel::CityBuildingModule
