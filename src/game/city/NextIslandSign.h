#pragma once
// The sign at an island's end: opened main-game levels against the island's target, or a
// coming-soon notice once the target is reached.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class TextMesh;
}

namespace Tessel::CityBuildingModule {

class NextIslandSign : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> _text;
  int _levelsAmountToNextIsland = 0;

  void Initialize(int levelsToUnlock, int mainGameLevel);
  void UpdateText(int level);
  // The sign's text for that level count and target.
  static std::string Text(int level, int target);
};

}  // namespace Tessel::CityBuildingModule
