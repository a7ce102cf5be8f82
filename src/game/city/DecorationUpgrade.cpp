/*
 * Shows the decoration pieces that belong to a level and gives each a springy vertical stretch.
 * The three lists are treated as cumulative groups, so one call brings the object to the state for
 * its level without earlier calls.
 */
#include "city/DecorationUpgrade.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Tessel::CityBuildingModule {
namespace {
const bool kRegistered = engine::ComponentType<DecorationUpgrade>("DecorationUpgrade")
                             .Field("_upgradeObjectsLvl1", &DecorationUpgrade::_upgradeObjectsLvl1)
                             .Field("_upgradeObjectsLvl2", &DecorationUpgrade::_upgradeObjectsLvl2)
                             .Field("_upgradeObjectsLvl3", &DecorationUpgrade::_upgradeObjectsLvl3)
                             .Register();
}

void DecorationUpgrade::EnableObjectsForLevel(int levelNum) {
  const std::vector<engine::Ref<engine::GameObject>>* groups[] = {&_upgradeObjectsLvl1, &_upgradeObjectsLvl2,
                                                                  &_upgradeObjectsLvl3};
  // The level counts from zero: 0 shows the first group, 1 the first two, and 2 or more all three,
  // while a negative level shows nothing. Groups above the level are left as they are, not hidden.
  for (int g = 0; g < 3 && g <= levelNum; ++g)
    for (const auto& ref : *groups[g])
      if (engine::GameObject* go = ref.Get()) {
        go->SetActive(true);
        engine::Tweens::ScaleY(go->transform(), 1.1f, 0.5f).SetEase(engine::Ease::OutElastic);
      }
}

}  // namespace Tessel::CityBuildingModule
