#include "skins/PopupSkinShop.h"

#include "platform/engine/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupSkinShop>("PopupSkinShop").Base<BasePopup>().Register();
}  // namespace
