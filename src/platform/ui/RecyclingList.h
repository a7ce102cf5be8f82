#pragma once
// A vertical list of many rows over a ScrollRect that keeps views only for the visible rows and
// reuses the ones scrolled out. The data source (a component implementing the interface below)
// answers the row count, the row height and fills a view for a row.
#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {

class ScrollRect;
class Transform;

class IRecyclingListDataSource {
 public:
  virtual ~IRecyclingListDataSource() = default;
  virtual int GetItemCount() = 0;
  virtual float GetRowHeight() = 0;  // canvas units
  // A new, empty row view under `content`.
  virtual GameObject* CreateRowView(Transform* content) = 0;
  virtual void SetRowView(GameObject* view, int row) = 0;
};

class RecyclingList : public Component {
 public:
  Ref<ScrollRect> scrollRect;  // default: the ScrollRect on this object

  void Awake() override;
  void LateUpdate() override;
  // `source` must be a component implementing IRecyclingListDataSource.
  void SetDataSource(Component* source);
  // Re-reads the count and rebinds the visible rows.
  void ReloadData();
  // Puts `row` at the top of the view, without animation.
  void JumpToRow(int row);
  // Rows with a view now, and how many views exist (visible + pooled).
  std::vector<int> VisibleRows() const;
  int ViewCount() const { return static_cast<int>(active_.size() + pool_.size()); }
  // The view bound to a row, or null.
  GameObject* ViewForRow(int row) const;

 private:
  IRecyclingListDataSource* Source() const;
  void Layout(bool rebindAll);
  Ref<Component> source_;
  std::map<int, Ref<GameObject>> active_;
  std::vector<Ref<GameObject>> pool_;
  int count_ = 0;
};

}  // namespace engine
