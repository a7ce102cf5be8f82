/*
 * Supplies a recycling list with rows of challenge entries. LoadData stores the entries and makes
 * this object the list's source; rows are then counted, created from a prefab and filled by row
 * number.
 */
#include "screens/LevelBoxController.h"

#include <algorithm>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "screens/LevelBoxCellView.h"

namespace {
const bool kRegistered = engine::ComponentType<LevelBoxController>("LevelBoxController")
                             .Field("scroller", &LevelBoxController::scroller)
                             .Field("cellViewPrefab", &LevelBoxController::cellViewPrefab)
                             .Field("numberOfCellsPerRow", &LevelBoxController::numberOfCellsPerRow)
                             .Register();
}  // namespace

void LevelBoxController::LoadData(std::vector<LevelBoxData> data) {
  _data = std::move(data);
  // Set after _data, so a list that asks for its count at once sees the new entries.
  if (engine::RecyclingList* list = scroller.Get()) list->SetDataSource(this);
}

int LevelBoxController::GetItemCount() {
  const int perRow = std::max(1, numberOfCellsPerRow);
  // Rounds up: 10 entries at 4 per row give (10 + 3) / 4 = 3 rows, and an empty list gives 0.
  return (static_cast<int>(_data.size()) + perRow - 1) / perRow;
}

engine::GameObject* LevelBoxController::CreateRowView(engine::Transform* content) {
  engine::GameObject* view = engine::Resources::Instantiate(cellViewPrefab, content);
  if (!view) engine::Log::Error("LevelBoxController: no row template '{}'", cellViewPrefab);
  return view;
}

void LevelBoxController::SetRowView(engine::GameObject* view, int row) {
  const int perRow = std::max(1, numberOfCellsPerRow);
  // Uses the same row width as GetItemCount: at 4 per row, row 2 starts at entry 8.
  const int first = row * perRow;
  view->SetName("Cell " + std::to_string(first) + " to " + std::to_string(first + perRow - 1));
  if (auto* cell = view->GetComponent<LevelBoxCellView>()) cell->SetData(_data, first);
}
