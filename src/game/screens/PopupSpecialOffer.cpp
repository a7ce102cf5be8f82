#include "screens/PopupSpecialOffer.h"

#include "platform/engine/ComponentRegistry.h"
#include "screens/TopCanvas.h"

namespace {
const bool kRegistered =
    engine::ComponentType<PopupSpecialOffer>("PopupSpecialOffer").Base<BasePopup>().Register();
}  // namespace

PopupSpecialOffer* PopupSpecialOffer::Instance() {
  TopCanvas* top = TopCanvas::Instance();
  return top ? top->popupSpecialOffer.Get() : nullptr;
}

void PopupSpecialOffer::Show() {
  onlyThirdPackage_ = false;
  BasePopup::Show();
}

void PopupSpecialOffer::ShowOnlyThirdPackage() {
  onlyThirdPackage_ = true;
  BasePopup::Show();
}
