#include "impact/TreeResultPanel.h"

#include "platform/engine/ComponentRegistry.h"

namespace ZudeDoz::Scripts {

namespace {
const bool kRegistered =
    engine::ComponentType<TreeResultPanel>("TreeResultPanel").Base<BasePopup>().Register();
}  // namespace

void TreeResultPanel::ShowProgress(std::function<void()> onClosed) {
  onClosed_ = std::move(onClosed);
  Show();
}

void TreeResultPanel::Hide() {
  BasePopup::Hide();
  if (auto fn = std::move(onClosed_)) {
    onClosed_ = nullptr;
    fn();
  }
}

}  // namespace ZudeDoz::Scripts
