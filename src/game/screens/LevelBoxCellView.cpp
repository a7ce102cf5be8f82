/*
 * Hands consecutive entries to a row's boxes and empties the boxes that have none.
 */
#include "screens/LevelBoxCellView.h"

#include "platform/engine/ComponentRegistry.h"
#include "screens/SelectLevelBox.h"

namespace {
const bool kRegistered = engine::ComponentType<LevelBoxCellView>("LevelBoxCellView")
                             .Field("rowCellViews", &LevelBoxCellView::rowCellViews)
                             .Register();
}  // namespace

void LevelBoxCellView::SetData(const std::vector<LevelBoxData>& data, int startingIndex) {
  for (size_t i = 0; i < rowCellViews.size(); ++i) {
    SelectLevelBox* box = rowCellViews[i].Get();
    if (!box) continue;
    const size_t index = static_cast<size_t>(startingIndex) + i;
    // With 10 entries and a start of 8, boxes 0 and 1 get entries 8 and 9, and box 2 is cleared of
    // any earlier content.
    if (startingIndex >= 0 && index < data.size())
      box->SetData(data[index]);
    else
      box->SetData(std::nullopt);
  }
}
