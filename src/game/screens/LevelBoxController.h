#pragma once
// The data source of the challenge grid: rows of numberOfCellsPerRow boxes over a recycling
// list, each row made from the row template and reused as the list scrolls.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RecyclingList.h"
#include "screens/LevelBoxData.h"

class LevelBoxController : public engine::Component, public engine::IRecyclingListDataSource {
 public:
  static constexpr float kRowHeight = 420;  // canvas units

  engine::Ref<engine::RecyclingList> scroller;
  std::string cellViewPrefab;  // resource path of the row template
  int numberOfCellsPerRow = 3;

  void LoadData(std::vector<LevelBoxData> data);
  const std::vector<LevelBoxData>& Data() const { return _data; }

  int GetItemCount() override;
  float GetRowHeight() override { return kRowHeight; }
  engine::GameObject* CreateRowView(engine::Transform* content) override;
  void SetRowView(engine::GameObject* view, int row) override;

 private:
  std::vector<LevelBoxData> _data;
};
