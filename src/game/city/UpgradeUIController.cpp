/*
 * Fills the upgrade panel with rows for one building spot and fades it in and out.
 * InitializeUpgradeUIItem clears the old rows, adds one per ladder and shows the panel; HidePanel
 * reverses this once the fade ends. A purchase in one row comes back through its UiUpdated
 * delegate and redraws all rows.
 */
#include "city/UpgradeUIController.h"

#include "city/UpgradeUIItem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace Tessel::CityBuildingModule {
namespace {
using Self = UpgradeUIController;
const bool kRegistered = engine::ComponentType<Self>("UpgradeUIController")
                             .Field("_canvas", &Self::_canvas)
                             .Field("_canvasGroup", &Self::_canvasGroup)
                             .Field("_upgradeUiItemPrefab", &Self::_upgradeUiItemPrefab)
                             .Field("_upgradeUiItemHolder", &Self::_upgradeUiItemHolder)
                             .Field("_exitButton", &Self::_exitButton)
                             .Register();
}  // namespace

void UpgradeUIController::Awake() {
  if (auto* exit = _exitButton.Get()) exit->onClick.Add(this, &Self::HidePanel);
}

void UpgradeUIController::AddItem(const std::vector<UpgradeData>& ladder, UpgradeData::UpgradeType type,
                                  BuildingSpotBase* spot) {
  UpgradeUIItem* prefab = _upgradeUiItemPrefab.Get();
  engine::GameObject* holder = _upgradeUiItemHolder.Get();
  // An empty ladder gets no row, so a spot with only house upgrades shows a single item.
  if (ladder.empty() || !prefab || !holder) return;
  UpgradeUIItem* item = engine::Resources::Instantiate(prefab, holder->transform());
  if (!item) return;
  _activeUpgradeUiItems.emplace_back(item);
  item->UiUpdated.Add(this, &Self::UpdateUI);
  item->gameObject()->SetActive(true);
  item->Initialize(ladder, type, spot);
}

void UpgradeUIController::DiscardItems() {
  for (auto& ref : _activeUpgradeUiItems)
    if (UpgradeUIItem* item = ref.Get()) {
      // Unsubscribed first, so nothing the item does while it is hidden and destroyed can call
      // back into this panel.
      item->UiUpdated.Remove(this, &Self::UpdateUI);
      item->gameObject()->SetActive(false);
      engine::Destroy(item->gameObject());
    }
  _activeUpgradeUiItems.clear();
}

void UpgradeUIController::InitializeUpgradeUIItem(const BuildingSpotData& data, BuildingSpotBase* spot) {
  // Items of a panel still fading out go at once, so they never join the new ones.
  if (auto* group = _canvasGroup.Get()) engine::Tweens::Kill(group);
  DiscardItems();
  AddItem(data.HouseUpgrades, UpgradeData::UpgradeType::House, spot);
  AddItem(data.DecorationUpgrades, UpgradeData::UpgradeType::Decoration, spot);
  ShowPanel();
}

void UpgradeUIController::ShowPanel() {
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
  if (auto* group = _canvasGroup.Get()) {
    // A fade-out may still be running towards 0; it has to stop before the fade to 1 starts, or
    // both would drive the same group.
    engine::Tweens::Kill(group);
    engine::Tweens::Fade(group, 1.f, 0.3f);
  }
}

void UpgradeUIController::HidePanel() {
  // Listeners hear of the closing before the fade starts, while the rows still exist.
  PanelClosed.Invoke();
  // Shared by the faded and the immediate close. It holds a reference and checks it, because the
  // component may be gone by the time the 0.3 fade completes.
  auto discard = [self = engine::Ref<Self>(this)] {
    Self* s = self.Get();
    if (!s) return;
    s->DiscardItems();
    if (auto* canvas = s->_canvas.Get()) canvas->SetEnabled(false);
  };
  engine::CanvasGroup* group = _canvasGroup.Get();
  // With no group there is nothing to fade, so the rows and the canvas go at once.
  if (!group) {
    discard();
    return;
  }
  engine::Tweens::Kill(group);
  engine::Tweens::Fade(group, 0.f, 0.3f).OnComplete(discard);
}

void UpgradeUIController::UpdateUI() {
  for (auto& ref : _activeUpgradeUiItems)
    if (UpgradeUIItem* item = ref.Get()) item->UpdateUI();
}

}  // namespace Tessel::CityBuildingModule
