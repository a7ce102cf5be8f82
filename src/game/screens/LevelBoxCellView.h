#pragma once
// One row of the challenge grid's recycling list: its boxes show consecutive challenges.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "screens/LevelBoxData.h"

class SelectLevelBox;

class LevelBoxCellView : public engine::Component {
 public:
  std::vector<engine::Ref<SelectLevelBox>> rowCellViews;  // one per column

  // Box i shows entry startingIndex + i, or nothing past the end of the list.
  void SetData(const std::vector<LevelBoxData>& data, int startingIndex);
};
