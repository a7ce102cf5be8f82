#include "skins/PopupAddProgressSkin.h"

#include "platform/engine/ComponentRegistry.h"

namespace {
const bool kRegistered =
    engine::ComponentType<PopupAddProgressSkin>("PopupAddProgressSkin").Base<BasePopup>().Register();
}  // namespace

void PopupAddProgressSkin::CheckAndShow(std::function<void()> callback) {
  nextUnlockSkin.clear();
  if (callback) callback();
}
