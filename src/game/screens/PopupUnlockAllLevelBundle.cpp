#include "screens/PopupUnlockAllLevelBundle.h"

#include "platform/engine/ComponentRegistry.h"
#include "screens/TopCanvas.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupUnlockAllLevelBundle>("PopupUnlockAllLevelBundle")
                             .Base<BasePopup>()
                             .Register();
}  // namespace

PopupUnlockAllLevelBundle* PopupUnlockAllLevelBundle::Instance() {
  TopCanvas* top = TopCanvas::Instance();
  return top ? top->popupUnlockAllLevelBundle.Get() : nullptr;
}
