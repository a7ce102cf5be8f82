/*
 * Shows a long list with few views by moving them between rows. ReloadData sizes the scroll
 * content for all rows; Layout, run every LateUpdate, works out the visible range from the
 * content's offset, moves views outside it to a pool and fills missing rows from there before
 * asking the source for new ones. A view is bound when it takes on a row or when a reload asks for
 * it.
 */
#include "platform/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace engine {

void RecyclingList::Awake() {
  if (!scrollRect) scrollRect = gameObject()->GetComponent<ScrollRect>();
}

IRecyclingListDataSource* RecyclingList::Source() const {
  // Gives null for a component of another type, and the callers then do nothing.
  return dynamic_cast<IRecyclingListDataSource*>(source_.Get());
}

void RecyclingList::SetDataSource(Component* source) {
  source_ = source;
  ReloadData();
}

void RecyclingList::ReloadData() {
  IRecyclingListDataSource* src = Source();
  ScrollRect* sr = scrollRect.Get();
  RectTransform* content = sr ? sr->content.Get() : nullptr;
  if (!src || !content) return;
  count_ = std::max(0, src->GetItemCount());
  // Pinned to the parent's top edge with a top pivot, so the content's anchored y equals the
  // distance scrolled.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta.y = count_ * src->GetRowHeight();
  Layout(true);
}

void RecyclingList::JumpToRow(int row) {
  IRecyclingListDataSource* src = Source();
  ScrollRect* sr = scrollRect.Get();
  RectTransform* content = sr ? sr->content.Get() : nullptr;
  if (!src || !content) return;
  sr->StopMovement();
  Vec2 p = content->AnchoredPosition();
  sr->SetContentPosition({p.x, std::max(0, row) * src->GetRowHeight()});
  // Lays out at once, so the rows at the new position need not wait for LateUpdate.
  Layout(false);
}

void RecyclingList::LateUpdate() { Layout(false); }

void RecyclingList::Layout(bool rebindAll) {
  IRecyclingListDataSource* src = Source();
  ScrollRect* sr = scrollRect.Get();
  RectTransform* content = sr ? sr->content.Get() : nullptr;
  if (!src || !content) return;
  float h = src->GetRowHeight();
  // The height is a divisor below.
  if (h <= 0) return;
  float scrolled = std::max(0.f, content->AnchoredPosition().y);  // content moves up as it scrolls down
  float viewH = content->ParentRect().height;
  // With height 50, scroll 120 and a 200 view, first is 2 and last is 6, partly visible rows
  // included. An empty list gives last = -1, which releases every view.
  int first = std::clamp(int(std::floor(scrolled / h)), 0, std::max(0, count_ - 1));
  int last = std::clamp(int(std::ceil((scrolled + viewH) / h)), 0, count_) - 1;
  // Views of rows that left the window go to the pool.
  for (auto it = active_.begin(); it != active_.end();) {
    // An entry whose view no longer exists is erased without being pooled.
    if (it->first < first || it->first > last || it->first >= count_ || !it->second) {
      if (GameObject* g = it->second.Get()) {
        g->SetActive(false);
        pool_.push_back(g);
      }
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
  for (int row = first; row <= last && count_ > 0; ++row) {
    auto it = active_.find(row);
    bool bind = rebindAll;
    GameObject* view = it != active_.end() ? it->second.Get() : nullptr;
    if (!view) {
      // Pooled references may have gone dead, so they are discarded until a live one turns up.
      while (!pool_.empty() && !view) {
        view = pool_.back().Get();
        pool_.pop_back();
      }
      if (!view) view = src->CreateRowView(content->transform());
      if (!view) continue;
      view->SetActive(true);
      active_[row] = view;
      // A reused view still shows its former row.
      bind = true;
    }
    auto* rt = view->GetComponent<RectTransform>();
    if (!rt) rt = view->AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, h};
    // Rows run downwards from the content's top: row 3 at height 50 sits at -150.
    rt->SetAnchoredPosition({0, -row * h});
    if (bind) Engine::Guard("list row", [&] { src->SetRowView(view, row); });
  }
}

std::vector<int> RecyclingList::VisibleRows() const {
  std::vector<int> rows;
  // The map is ordered by row, so the result is ascending.
  for (auto& [row, view] : active_)
    if (view) rows.push_back(row);
  return rows;
}

GameObject* RecyclingList::ViewForRow(int row) const {
  auto it = active_.find(row);
  return it == active_.end() ? nullptr : it->second.Get();
}

static const bool kRegistered =
    ComponentType<RecyclingList>("RecyclingList").Field("scrollRect", &RecyclingList::scrollRect).Register();

}  // namespace engine
