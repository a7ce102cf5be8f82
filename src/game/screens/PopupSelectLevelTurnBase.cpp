#include "screens/PopupSelectLevelTurnBase.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupSelectLevelTurnBase>("PopupSelectLevelTurnBase")
                             .Base<BasePopup>()
                             .Field("closeButton", &PopupSelectLevelTurnBase::closeButton)
                             .Register();
}  // namespace

void PopupSelectLevelTurnBase::Awake() {
  if (engine::Button* button = closeButton.Get()) button->onClick.Add([this] { Hide(); });
}
