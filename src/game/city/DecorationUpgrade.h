#pragma once
// A spot's decoration object: three groups of pieces, switched on one group per decoration level
// (so a decoration ladder has at most three rungs), each popping up as it appears.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Tessel::CityBuildingModule {

class DecorationUpgrade : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> _upgradeObjectsLvl1;
  std::vector<engine::Ref<engine::GameObject>> _upgradeObjectsLvl2;
  std::vector<engine::Ref<engine::GameObject>> _upgradeObjectsLvl3;

  void EnableObjectsForLevel(int levelNum);
};

}  // namespace Tessel::CityBuildingModule
