#include "screens/PopupUnlockNewMode.h"

#include "platform/engine/ComponentRegistry.h"
#include "screens/TopCanvas.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupUnlockNewMode>("PopupUnlockNewMode").Base<BasePopup>().Register();
}  // namespace

PopupUnlockNewMode* PopupUnlockNewMode::Instance() {
  TopCanvas* top = TopCanvas::Instance();
  return top ? top->popupUnlockNewMode.Get() : nullptr;
}

void PopupUnlockNewMode::Show(GameMode mode, int level) {
  mode_ = mode;
  level_ = level;
  BasePopup::Show();
}
